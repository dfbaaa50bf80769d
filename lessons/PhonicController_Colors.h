#pragma once
// The phonic pictures of the colours lesson.
#include "lessons/PhonicPicture.h"

namespace sprout {

class PhonicController_Colors : public PhonicPicture {
    SPROUT_COMPONENT(PhonicController_Colors)
public:
    PhonicController_Colors() : PhonicPicture(ColorPhonicClips) {}

    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> ColorPhonicClips;
};

}  // namespace sprout
