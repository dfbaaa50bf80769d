#pragma once
// The alphabet lesson's controller.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class Controller_Alphabet : public Behaviour {
    SPROUT_COMPONENT(Controller_Alphabet)
public:
    // The content catalogue's letter tables, published by the home screen.
    static inline Array<const Sprite*> LetterSprites;
    static inline Array<Array<const Sprite*>> AlphabetPhonicSprites;
    static inline Array<const SoundClip*> AlphabetClips;
};

}  // namespace sprout
