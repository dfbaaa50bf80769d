/*
 * Sends each player's play, stop and volume calls to the host under a channel number drawn at
 * construction; until a first play with a clip, stopping and destruction leave the host alone.
 */
#include "platform/SoundPlayer.h"

#include "platform/Engine.h"

namespace sprout {

SPROUT_REGISTER(SoundPlayer) {
    type.Field("clip", &SoundPlayer::clip)
        .Field("volume", &SoundPlayer::volume_).Within(0, 1)
        .Field("loop", &SoundPlayer::loop)
        .Field("playOnStart", &SoundPlayer::playOnStart)
        .Operation("Play", &SoundPlayer::Play);
}

int SoundPlayer::NextChannel() {
    static int next = 0;
    return next++;
}

SoundPlayer::SoundPlayer() : channel_(NextChannel()) {}

// The copy draws its own channel and starts unplayed at full gain, so destroying it cannot stop
// the original's sound.
SoundPlayer::SoundPlayer(const SoundPlayer& other)
    : Behaviour(other), clip(other.clip), playOnStart(other.playOnStart), loop(other.loop),
      volume_(other.volume_), channel_(NextChannel()) {}

SoundPlayer::~SoundPlayer() {
    if (played_) GetEngine().GetHost().StopSound(channel_);
}

void SoundPlayer::Play() {
    // Without a clip the host is not called, so an earlier sound plays on.
    if (!clip) return;
    played_ = true;
    GetEngine().GetHost().PlaySound({channel_, Object().Name(), clip, Heard(), loop});
}

void SoundPlayer::Stop() {
    if (played_) GetEngine().GetHost().StopSound(channel_);
}

bool SoundPlayer::IsPlaying() const { return played_ && GetEngine().GetHost().IsPlaying(channel_); }

void SoundPlayer::SetVolume(float volume) {
    volume_ = volume;
    GetEngine().GetHost().SetVolume(channel_, Object().Name(), Heard());
}

void SoundPlayer::SetGain(float gain) {
    const float before = Heard();
    gain_ = gain;
    // At volume 0.5, gain 1 to 0.5 sends 0.25; at volume 0 both products are 0 and nothing is
    // sent.
    if (Heard() != before) GetEngine().GetHost().SetVolume(channel_, Object().Name(), Heard());
}

void SoundPlayer::OnFirstFrame() {
    if (playOnStart) Play();
}

}  // namespace sprout
