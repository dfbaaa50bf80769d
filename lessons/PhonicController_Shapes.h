#pragma once
// The phonic pictures of the shapes lesson: the colours lesson's behaviour, searching its own table.
#include "lessons/PhonicPicture.h"

namespace sprout {

class PhonicController_Shapes : public PhonicPicture {
    SPROUT_COMPONENT(PhonicController_Shapes)
public:
    PhonicController_Shapes() : PhonicPicture(ShapePhonicClips) {}

    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> ShapePhonicClips;
};

}  // namespace sprout
