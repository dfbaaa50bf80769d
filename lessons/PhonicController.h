#pragma once
// The phonic pictures of the alphabet lesson.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class PhonicController : public Behaviour {
    SPROUT_COMPONENT(PhonicController)
public:
    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> PhonicClips;
};

}  // namespace sprout
