#pragma once
// The numbers lesson's controller.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class Controller_Numbers : public Behaviour {
    SPROUT_COMPONENT(Controller_Numbers)
public:
    // The content catalogue's number tables, published by the home screen.
    static inline Array<const Sprite*> NumberSprites;
    static inline Array<Array<const Sprite*>> PhonicSpritesNumbers;
    static inline Array<const SoundClip*> NumberClips;
    static inline Array<const SoundClip*> NumberPhonicClips;
};

}  // namespace sprout
