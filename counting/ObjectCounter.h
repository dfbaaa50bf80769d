#pragma once
// A countable object of the counting board.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class ObjectCounter : public Behaviour {
    SPROUT_COMPONENT(ObjectCounter)
public:
    // The spoken numbers (position k-1 speaks k), published by the home screen.
    static inline Array<const SoundClip*> CountSounds;
    // The numeral pictures (position k-1 shows k), set by the counting board.
    static inline Array<const Sprite*> CountImages;
    // How many objects of the current board have been counted.
    static inline int CountIndex = 0;
};

}  // namespace sprout
