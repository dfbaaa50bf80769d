#pragma once
// The music steps back while a word is said: the music player on this component's object plays
// quieter from the frame a word starts until the word is over, then comes back smoothly, so that a
// child hears every word above the music. It moves the player's gain and never its volume, so the
// music button's mute (the volume) and the music's place in its loop stay as they are.
#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/SoundPlayer.h"

namespace sprout {

// How far the music steps back under a word, in decibels: a quarter of its resting level (a fifth of
// full scale, the music button's), a margin over the 8 dB that a word needs to stand clear of the
// music, while the music stays audible under it and does not seem to stop.
inline constexpr float kMusicDuckDecibels = 12;
// How long the music takes to come back after a word, in seconds: quick enough to fill the pause
// before the next word, slow enough not to swell in with a jump.
inline constexpr double kMusicReturnSeconds = 0.3;

class MusicDuck : public Behaviour {
    SPROUT_COMPONENT(MusicDuck)
public:
    // `voice` has just started saying `word`: the music steps back at once, in this very frame, and
    // stays back while `voice` plays it.
    void HoldUnder(ComponentRef<SoundPlayer> voice, const SoundClip& word);
    // Sees the word end and brings the music back over kMusicReturnSeconds.
    void OnEveryFrame() override;

private:
    bool WordPlays() const;
    void SetDecibels(double decibels);

    ComponentRef<SoundPlayer> voice_;
    const SoundClip* word_ = nullptr;
    bool held_ = false;
    // The frame clock at which the music began to come back, or below 0 when it is not coming back.
    double returnStart_ = -1;
};

}  // namespace sprout
