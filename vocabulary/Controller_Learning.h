#pragma once
// The professions screen's controller.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class Controller_Learning : public Behaviour {
    SPROUT_COMPONENT(Controller_Learning)
public:
    // The phonic clip pool, published by the home screen when it loads.
    static inline Array<const SoundClip*> PhonicClips;
};

}  // namespace sprout
