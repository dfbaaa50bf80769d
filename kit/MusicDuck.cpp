#include "kit/MusicDuck.h"

#include <cmath>

#include "platform/Engine.h"

namespace sprout {

SPROUT_REGISTER(MusicDuck) {}

void MusicDuck::HoldUnder(ComponentRef<SoundPlayer> voice, const SoundClip& word) {
    voice_ = std::move(voice);
    word_ = &word;
    held_ = true;
    returnStart_ = -1;
    SetDecibels(-kMusicDuckDecibels);
}

// A word is over when its player has stopped or has gone on to another clip (a click cuts it).
bool MusicDuck::WordPlays() const { return voice_.Alive() && voice_->IsPlaying() && voice_->clip == word_; }

// The return is even in decibels, as the ear hears loudness, not in the player's linear volume.
void MusicDuck::OnEveryFrame() {
    const double now = GetEngine().Clock();
    if (held_) {
        if (WordPlays()) return;
        held_ = false;
        returnStart_ = now;
    }
    if (returnStart_ < 0) return;
    const double elapsed = now - returnStart_;
    if (elapsed + kClockTolerance < kMusicReturnSeconds) {
        SetDecibels(-kMusicDuckDecibels * (1 - elapsed / kMusicReturnSeconds));
        return;
    }
    SetDecibels(0);
    returnStart_ = -1;
}

void MusicDuck::SetDecibels(double decibels) {
    Object().Require<SoundPlayer>().SetGain(static_cast<float>(std::pow(10.0, decibels / 20)));
}

}  // namespace sprout
