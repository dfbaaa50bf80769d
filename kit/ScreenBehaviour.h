#pragma once
// The base of a screen's components that make sounds. Words and clicks play on the screen's click
// player, the sound player of the object named "AudioObject", so that a child's new tap cuts what
// it said before; the sounds of entrances play on the effects player ("EffectsPlayer"), so that
// they cut no word. A word steps the music back while it plays (MusicDuck).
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
    // The effects player, found on the first frame of the components whose entrances sound
    // (FindEffectsPlayer).
    ComponentRef<SoundPlayer> effectsPlayer;

    // Finds the screen's click player; a screen without one breaks its rules (a fault).
    void FindClickPlayer();
    // Finds the screen's effects player; a screen without one breaks its rules (a fault).
    void FindEffectsPlayer();
    // A word that a child's tap asked for: plays `clip` on the click player from its start, cutting
    // what it played.
    void Say(const SoundClip* clip);
    // Says `word` from `pool` on the click player in the same way (see SpeakFromPool).
    void SayFromPool(const Array<const SoundClip*>& pool, const std::string& word);
    // A word the screen says by itself (an opening, a picture's name after the pictures came in): it
    // waits until the click player has finished what it plays, so that it never cuts a word. It
    // belongs to the run that says it: a new choice that restarts that run ends the wait.
    void SayWhenQuiet(const SoundClip* clip);
    // Says `word` from `pool` in the same way.
    void SayFromPoolWhenQuiet(const Array<const SoundClip*>& pool, const std::string& word);
    // A button's click, on the click player: it cuts what the player played, as the tap that makes
    // it does, and leaves the music up.
    void Click(const SoundClip* clip);
    // The sound of an entrance or a cheer, on the effects player.
    void PlayEffect(const SoundClip* clip);

private:
    void DuckMusicUnder(const SoundClip& word);
    Sequence WaitThenSay(Array<const SoundClip*> pool, std::string word);
};

}  // namespace sprout
