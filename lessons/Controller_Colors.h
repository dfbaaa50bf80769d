#pragma once
// The colours lesson's controller.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class Controller_Colors : public Behaviour {
    SPROUT_COMPONENT(Controller_Colors)
public:
    // The content catalogue's colour tables, published by the home screen.
    static inline Array<const Sprite*> ColorObjectSprites;
    static inline Array<Array<const Sprite*>> PhonicSpritesColors;
    static inline Array<const SoundClip*> ColorClips;
};

}  // namespace sprout
