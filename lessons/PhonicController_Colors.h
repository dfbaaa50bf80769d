#pragma once
// The phonic pictures of the colours lesson.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class PhonicController_Colors : public Behaviour {
    SPROUT_COMPONENT(PhonicController_Colors)
public:
    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> ColorPhonicClips;
};

}  // namespace sprout
