#pragma once
// A picture of a vocabulary board that speaks its word and moves when tapped.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class AnimatorScript : public Behaviour {
    SPROUT_COMPONENT(AnimatorScript)
public:
    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> ColorClips;
};

}  // namespace sprout
