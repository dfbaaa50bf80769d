#pragma once
// A countable object of the counting board. Its first tap gives it the next count: the numeral pops
// up over it, the number is spoken and it shakes. Later taps say its own number again. The count it
// got is kept in its tag ("Untagged" until then), so objects are numbered in the order of the taps.
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class ObjectCounter : public ScreenBehaviour {
    SPROUT_COMPONENT(ObjectCounter)
public:
    // The spoken numbers (position k-1 speaks k), published by the home screen.
    static inline Array<const SoundClip*> CountSounds;
    // The numeral pictures (position k-1 shows k), set by the counting board.
    static inline Array<const Sprite*> CountImages;
    // How many objects of the current board have been counted.
    static inline int CountIndex = 0;

    // Finds the click player.
    void OnFirstFrame() override;
    // Counts the object on its first tap; says its number again on every later one.
    void OnTap() override;

private:
    const SoundClip* CountNext();
};

}  // namespace sprout
