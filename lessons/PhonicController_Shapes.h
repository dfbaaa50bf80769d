#pragma once
// The phonic pictures of the shapes lesson.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class PhonicController_Shapes : public Behaviour {
    SPROUT_COMPONENT(PhonicController_Shapes)
public:
    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> ShapePhonicClips;
};

}  // namespace sprout
