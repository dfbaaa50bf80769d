#pragma once
// The base of a screen's components that speak: they play their clips on the screen's click player,
// the sound player of the object named "AudioObject".
#include <string>

#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/SoundPlayer.h"

namespace sprout {

class ScreenBehaviour : public Behaviour {
public:
    // The click player this component speaks through, once its first frame has found it.
    ComponentRef<SoundPlayer> ClickPlayer() const { return clickPlayer; }

protected:
    // The click player, found on the first frame (FindClickPlayer).
    ComponentRef<SoundPlayer> clickPlayer;

    // Finds the screen's click player; a screen without one breaks its rules (a fault).
    void FindClickPlayer();
    // Plays `clip` on the click player from its start, cutting what it played.
    void Say(const SoundClip* clip);
    // Says `word` from `pool` on the click player (see SpeakFromPool).
    void SayFromPool(const Array<const SoundClip*>& pool, const std::string& word);
};

}  // namespace sprout
