#pragma once
// Sound through SDL2_mixer: one mixer channel per sound player while it plays, clips decoded with
// the screen that uses them (or on first use) and let go when a screen without them comes. A long looping clip (the music) is streamed instead: it starts at once and
// takes no memory for its samples; one plays at a time, a new one taking over from the last.
// Without a sound device everything still works, silently, and that is said once on stderr; players
// then count as playing for their clip's duration.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/sdl/PackFiles.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sprout {

class Mixer {
public:
    // Opens the default sound device.
    explicit Mixer(PackFiles pack);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // True when there is no sound device.
    bool Silent() const { return !open_; }
    // Plays a clip on the player's channel from its start, cutting what that channel played.
    void Play(const SoundRequest& request);
    // Changes a player's volume at once.
    void SetVolume(int player, float volume);
    // Stops a player's channel.
    void Stop(int player);
    // True while a player's clip plays.
    bool IsPlaying(int player) const;
    // Holds every sound where it is (the app went to the background), or lets them go on.
    void SetPaused(bool paused);
    // Decodes these clips now, so that their first tap is heard at once, and lets go of the decoded
    // clips that are not among them and not playing.
    void UseOnly(const std::vector<const SoundClip*>& clips);
    // How long a sample waits in the device's buffer before it is heard, at most (0 when silent).
    double BufferSeconds() const;

private:
    // What a player is playing on which mixer channel (or the stream, or, silent, since when).
    struct Playing {
        int channel = -1;
        bool streamed = false;
        const Mix_Chunk* chunk = nullptr;
        std::uint64_t startedMs = 0;
        float duration = 0;
        bool loop = false;
    };
    Mix_Chunk* Chunk(const SoundClip& clip);
    Mix_Music* Stream(const SoundClip& clip);
    int FreeChannel();
    void PlayStreamed(Playing& playing, const SoundRequest& request);

    PackFiles pack_;
    bool open_ = false;
    int channels_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file that failed
    std::map<std::string, Mix_Music*> streams_;
    int streamOwner_ = -1;            // the player whose clip streams
    std::map<int, Playing> playing_;  // by player channel
};

}  // namespace sprout
