#pragma once
// A sound player: plays one clip at a time on its own channel of the host.
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class SoundPlayer : public Behaviour {
    SPROUT_COMPONENT(SoundPlayer)
public:
    SoundPlayer();
    SoundPlayer(const SoundPlayer& other);
    ~SoundPlayer() override;

    // The clip that Play() plays.
    const SoundClip* clip = nullptr;
    // Starts the clip when its object has its first frame.
    bool playOnStart = false;
    // Repeats the clip without end.
    bool loop = false;

    // Plays `clip` from its start, cutting whatever this player played.
    void Play();
    // Stops playing.
    void Stop();
    // True while the host plays this player's clip.
    bool IsPlaying() const;
    // The volume, 0 to 1, as set: what the player is asked to play at, whatever its gain.
    float Volume() const { return volume_; }
    // Changes the volume at once, also of a clip that plays.
    void SetVolume(float volume);
    // Changes the share of the volume that is heard (0 to 1, at once, also of a clip that plays): a
    // component steps the player back with it (the music under a word) without touching the volume
    // that its owner sets and reads back. The host hears of it only when what is heard changes, so a
    // muted player stays quiet however its gain moves.
    void SetGain(float gain);
    // The host channel of this player.
    int Channel() const { return channel_; }

    void OnFirstFrame() override;

private:
    static int NextChannel();
    // The volume the host plays the channel at.
    float Heard() const { return volume_ * gain_; }
    float volume_ = 1;
    float gain_ = 1;
    int channel_;
    bool played_ = false;
};

}  // namespace sprout
