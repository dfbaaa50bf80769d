/*
 * Registers this component with the operations that DescribePhonicPicture binds for layouts.
 */
#include "lessons/PhonicController_Colors.h"

namespace sprout {

SPROUT_REGISTER(PhonicController_Colors) { DescribePhonicPicture(type); }

}  // namespace sprout
