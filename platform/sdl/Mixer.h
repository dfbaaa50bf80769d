#pragma once
// Sound through SDL2_mixer: one mixer channel per sound player while it plays, clips decoded with
// the screen that uses them (or on first use) and let go when a screen without them comes. A long looping clip (the music) is streamed instead: it starts at once and
// takes no memory for its samples; one plays at a time, a new one taking over from the last.
// While nothing is heard for a while (nothing plays, or only muted music) the device is closed, so
// that an idle app costs the sound server nothing; a press wakes it before its tap's sound is due,
// and muted music takes up again where it was when its volume comes back.
// SDL2_mixer itself is loaded when the mixer is made (MixerLibrary.h). Without a sound device, or
// without SDL2_mixer, everything still works, silently, and that is said once on stderr; players
// then count as playing for their clip's duration.
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/Host.h"
#include "platform/sdl/PackFiles.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sprout {

struct MixerLibrary;
struct MixerLoad;

class Mixer {
public:
    // Opens the default sound device through the system's SDL2_mixer.
    explicit Mixer(PackFiles pack);
    // Opens it through the functions of `library`, which outlives the mixer; silent without them.
    Mixer(PackFiles pack, const MixerLoad& library);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // True when there is no sound device (or no SDL2_mixer).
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
    // Called once a frame with the frame clock: closes the device once nothing has been heard for
    // a while.
    void Settle(double clock);
    // Opens the device again if it was closed (a finger or a key went down: a sound may follow).
    void Wake();
    // True while the sound device is open.
    bool Awake() const { return awake_; }

private:
    // What a player is playing on which mixer channel (or the stream, or, silent, since when).
    struct Playing {
        int channel = -1;
        bool streamed = false;
        const Mix_Chunk* chunk = nullptr;
        const SoundClip* clip = nullptr;  // the streamed clip
        std::uint64_t startedMs = 0;
        float duration = 0;
        bool loop = false;
        float volume = 1;
        double resumeAt = -1;  // a stream stopped while the device sleeps: the position to go on from
    };
    Mix_Chunk* Chunk(const SoundClip& clip);
    Mix_Music* Stream(const SoundClip& clip);
    int FreeChannel();
    void PlayStreamed(Playing& playing, const SoundRequest& request);
    // Opens the sound device; false when there is none.
    bool OpenDevice();
    // True while something can be heard.
    bool Audible() const;
    void Sleep();
    // Waits until a closing device is closed.
    void FinishClosing();

    PackFiles pack_;
    const MixerLibrary* mix_ = nullptr;  // SDL2_mixer's functions, null without them
    bool open_ = false;   // there is a sound device
    bool awake_ = false;  // it is open now
    int rate_ = 0;        // its sample rate
    double quietSince_ = -1;
    std::thread closing_;  // closes the device
    int channels_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file that failed
    std::map<std::string, Mix_Music*> streams_;
    int streamOwner_ = -1;            // the player whose clip streams
    std::map<int, Playing> playing_;  // by player channel
};

}  // namespace sprout
