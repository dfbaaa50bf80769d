/*
 * Registers this component through DescribePhonicPicture, which binds its tap, sound and reset
 * operations.
 */
#include "lessons/PhonicController_Shapes.h"

namespace sprout {

SPROUT_REGISTER(PhonicController_Shapes) { DescribePhonicPicture(type); }

}  // namespace sprout
