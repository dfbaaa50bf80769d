#pragma once
// The phonic pictures that swap into the centre slot of a lesson screen.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class PhonicController_Number : public Behaviour {
    SPROUT_COMPONENT(PhonicController_Number)
public:
    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> NumberPhonicClips;
};

}  // namespace sprout
