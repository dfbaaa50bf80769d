/*
 * Plays clips through a table of SDL2_mixer functions and keeps an entry per player in playing_,
 * which stays after its sound has ended until Stop or a takeover removes it. Play sends a long
 * looping clip to the single music stream and other clips to a decoded chunk on a channel. Two
 * flags steer the methods: open_ is set once construction succeeds, while awake_ follows the
 * device as Settle puts it to sleep and Wake opens it again. Sleep closes the device on a second
 * thread, which has to be joined before the device is reopened or the library shut down.
 */
#include "platform/sdl/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Asset.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlLog.h"

namespace sprout {

namespace {
constexpr int kFirstChannels = 16;
// Sample frames of the device's buffer: what a tap's sound waits at most before it is heard.
constexpr int kBufferFrames = 512;
// Looping clips at least this long are streamed rather than decoded whole.
constexpr float kStreamedSeconds = 10;
// The device is closed after this long with nothing to hear: long enough that a child who has
// stopped tapping has really stopped, since a tap while it closes waits for the closing to end.
constexpr double kQuietSeconds = 5;

// Volumes out of range are clamped first: with MIX_MAX_VOLUME at 128, 0.5 gives 64 and 1.7 gives
// 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

Mixer::Mixer(PackFiles pack) : Mixer(std::move(pack), SystemMixerLibrary()) {}

Mixer::Mixer(PackFiles pack, const MixerLoad& library) : pack_(std::move(pack)) {
    if (!library.functions) {
        SdlLog("sprout: SDL2_mixer cannot be loaded (", library.failure, "); running silent");
        return;
    }
    mix_ = &*library.functions;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SdlLog("sprout: no sound device (", SDL_GetError(), "); running silent");
        return;
    }
    mix_->Init(MIX_INIT_OGG);
    // Set before OpenDevice, which asks the mixer for this many channels; a later reopening asks
    // for the number FreeChannel has grown it to.
    channels_ = kFirstChannels;
    if (!OpenDevice()) {
        SdlLog("sprout: no sound device (", SDL_GetError(), "); running silent");
        // open_ is still false, so the destructor will return at once; what was started has to be
        // undone here.
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
}

bool Mixer::OpenDevice() {
    if (mix_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return false;
    awake_ = true;
    channels_ = mix_->AllocateChannels(channels_);
    Uint16 format = 0;
    int channels = 0;
    mix_->QuerySpec(&rate_, &format, &channels);
    return true;
}

// A decoded clip counts even at volume 0, music only above 0. SDL2_mixer reports paused sounds as
// playing, so those held by SetPaused count too.
bool Mixer::Audible() const {
    if (mix_->Playing(-1) > 0) return true;
    auto owner = playing_.find(streamOwner_);
    return owner != playing_.end() && owner->second.volume > 0 && mix_->PlayingMusic();
}

// quietSince_ is the clock of the first quiet frame, or -1: quiet first seen at 20.0 closes the
// device at the first call from 25.0 on, and an audible frame in between starts the count over.
void Mixer::Settle(double clock) {
    if (!awake_ || Audible()) {
        quietSince_ = -1;
        return;
    }
    if (quietSince_ < 0) quietSince_ = clock;
    else if (clock - quietSince_ >= kQuietSeconds) Sleep();
}

// Streams are let go with the device and opened again when they are heard again.
void Mixer::Sleep() {
    if (auto owner = playing_.find(streamOwner_); owner != playing_.end()) {
        auto stream = streams_.find(owner->second.clip->file);
        const double at = stream != streams_.end() && stream->second ? mix_->GetMusicPosition(stream->second) : 0;
        // Kept at 0 or more because a negative resumeAt means there is nothing to resume, and
        // SDL2_mixer answers -1 for a position it cannot tell.
        owner->second.resumeAt = std::max(at, 0.0);
    }
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [file, stream] : streams_)
        if (stream) mix_->FreeMusic(stream);
    streams_.clear();
    // Closing waits for the sound server to play out what it holds (on some servers for more than
    // a second): a thread of its own does it, and nothing here calls the mixer until it is done.
    closing_ = std::thread(mix_->CloseAudio);
    awake_ = false;
    quietSince_ = -1;
}

// Can be called repeatedly, as a joined or never started thread is not joinable. Assigning to or
// destroying a std::thread that is still joinable would end the program.
void Mixer::FinishClosing() {
    if (closing_.joinable()) closing_.join();
}

// Blocks while a closing is under way. If opening fails, awake_ stays false and the next call
// tries again.
void Mixer::Wake() {
    if (!open_ || awake_) return;
    FinishClosing();
    if (!OpenDevice()) {
        SdlLog("sprout: the sound device cannot be opened again (", SDL_GetError(), ")");
        return;
    }
    quietSince_ = -1;
}

Mixer::~Mixer() {
    if (!open_) return;
    if (awake_) {
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
    }
    for (auto& [file, chunk] : chunks_)
        if (chunk) mix_->FreeChunk(chunk);
    for (auto& [file, stream] : streams_)
        if (stream) mix_->FreeMusic(stream);
    if (awake_) mix_->CloseAudio();
    FinishClosing();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::Chunk(const SoundClip& clip) {
    // The null entry goes in before loading, so a file that fails is logged once and not tried
    // again until UseOnly drops its entry.
    auto [it, added] = chunks_.try_emplace(clip.file, nullptr);
    if (!added) return it->second;
    Wake();  // clips are decoded to the open device's format
    const std::string path = pack_.PathOf(clip.file);
    it->second = mix_->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!it->second)
        SdlLog("sprout: cannot load the clip \"", clip.id, "\" (", path, "): ", SDL_GetError());
    return it->second;
}

// Does not wake the device itself: Play and SetVolume do so first. Entries, failed ones included,
// last until Sleep clears them.
Mix_Music* Mixer::Stream(const SoundClip& clip) {
    auto [it, added] = streams_.try_emplace(clip.file, nullptr);
    if (!added) return it->second;
    const std::string path = pack_.PathOf(clip.file);
    it->second = mix_->LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!it->second)
        SdlLog("sprout: cannot load the clip \"", clip.id, "\" (", path, "): ", SDL_GetError());
    return it->second;
}

// A channel belongs to its player until Stop, even after the clip has ended. With all 16 taken,
// the count doubles to 32 and the old count, 16, is the first new channel.
int Mixer::FreeChannel() {
    std::vector<bool> taken(channels_, false);
    for (const auto& [player, playing] : playing_)
        if (playing.channel >= 0 && playing.channel < channels_) taken[playing.channel] = true;
    for (int c = 0; c < channels_; ++c)
        if (!taken[c]) return c;
    channels_ = mix_->AllocateChannels(channels_ * 2);
    return static_cast<int>(taken.size());
}

void Mixer::Play(const SoundRequest& request) {
    if (!request.clip) return;
    const bool streamed = open_ && request.loop && request.clip->duration >= kStreamedSeconds;
    // A player that goes from a streamed clip to a decoded one (or back) gives up what it had.
    if (auto it = playing_.find(request.channel); it != playing_.end() && it->second.streamed != streamed)
        Stop(request.channel);
    // Filled in before the check for a device, since a silent IsPlaying works from the start time
    // and duration.
    Playing& playing = playing_[request.channel];
    playing.startedMs = SDL_GetTicks64();
    playing.duration = request.clip->duration;
    playing.loop = request.loop;
    playing.volume = request.volume;
    playing.resumeAt = -1;
    if (!open_) return;
    Wake();
    if (streamed) {
        PlayStreamed(playing, request);
        return;
    }
    Mix_Chunk* chunk = Chunk(*request.clip);
    if (!chunk) {
        Stop(request.channel);
        return;
    }
    // A player that already has a channel reuses it, which cuts its previous clip.
    if (playing.channel < 0) playing.channel = FreeChannel();
    playing.chunk = chunk;
    mix_->Volume(playing.channel, MixerVolume(request.volume));
    mix_->PlayChannelTimed(playing.channel, chunk, request.loop ? -1 : 0, -1);
}

void Mixer::PlayStreamed(Playing& playing, const SoundRequest& request) {
    Mix_Music* stream = Stream(*request.clip);
    if (!stream) {
        Stop(request.channel);
        return;
    }
    // Erasing another player's entry leaves `playing` valid, as std::map keeps references to its
    // other elements.
    if (streamOwner_ >= 0 && streamOwner_ != request.channel) playing_.erase(streamOwner_);  // taken over
    streamOwner_ = request.channel;
    playing.streamed = true;
    playing.clip = request.clip;
    mix_->VolumeMusic(MixerVolume(request.volume));
    mix_->PlayMusic(stream, -1);
}

void Mixer::SetVolume(int player, float volume) {
    auto it = playing_.find(player);
    if (!open_ || it == playing_.end()) return;
    Playing& playing = it->second;
    playing.volume = volume;
    // resumeAt is cleared only once the music plays again, so a failed wake or load leaves the
    // position for the next volume change.
    if (playing.resumeAt >= 0) {
        if (volume <= 0) return;
        // Muted music that the device slept through goes on from where it was.
        Wake();
        if (!awake_) return;
        Mix_Music* stream = Stream(*playing.clip);
        if (!stream) return;
        mix_->VolumeMusic(MixerVolume(volume));
        mix_->PlayMusic(stream, -1);
        mix_->SetMusicPosition(playing.resumeAt);
        playing.resumeAt = -1;
        return;
    }
    if (!awake_) return;
    if (it->second.streamed) mix_->VolumeMusic(MixerVolume(volume));
    else if (it->second.channel >= 0) mix_->Volume(it->second.channel, MixerVolume(volume));
}

void Mixer::Stop(int player) {
    auto it = playing_.find(player);
    if (it == playing_.end()) return;
    if (open_ && it->second.streamed) {
        if (awake_) mix_->HaltMusic();
        streamOwner_ = -1;
    } else if (awake_ && it->second.channel >= 0) {
        mix_->HaltChannel(it->second.channel);
    }
    playing_.erase(it);
}

bool Mixer::IsPlaying(int player) const {
    auto it = playing_.find(player);
    if (it == playing_.end()) return false;
    const Playing& playing = it->second;
    // Without a device a 2.5 s clip started at 1000 ms plays until 3500 ms, and a looping one
    // until Stop.
    if (!open_)
        return playing.loop ||
               SDL_GetTicks64() < playing.startedMs + static_cast<std::uint64_t>(playing.duration * 1000);
    if (playing.resumeAt >= 0) return true;  // muted while the device sleeps
    if (!awake_) return false;
    if (playing.streamed) return mix_->PlayingMusic() != 0;
    return playing.channel >= 0 && mix_->Playing(playing.channel) && mix_->GetChunk(playing.channel) == playing.chunk;
}

// Clips of 10 s or more are skipped here, looping or not; those that are not streamed get decoded
// by their first Play.
void Mixer::UseOnly(const std::vector<const SoundClip*>& clips) {
    if (!open_) return;
    std::map<std::string, Mix_Chunk*> kept;
    for (const SoundClip* clip : clips)
        if (clip->duration < kStreamedSeconds && !kept.count(clip->file)) kept[clip->file] = Chunk(*clip);
    // Mix_FreeChunk halts a channel that is playing the chunk, so sounding chunks are moved to
    // `kept` before the rest are freed.
    for (int c = 0; awake_ && c < channels_; ++c)
        if (mix_->Playing(c))
            for (auto& [file, chunk] : chunks_)
                if (chunk && chunk == mix_->GetChunk(c)) kept[file] = chunk;
    for (auto& [file, chunk] : chunks_)
        if (chunk && !kept.count(file)) mix_->FreeChunk(chunk);
    chunks_.swap(kept);
}

// At 44100 Hz this is 512 / 44100, about 0.012 s.
double Mixer::BufferSeconds() const { return open_ && rate_ > 0 ? static_cast<double>(kBufferFrames) / rate_ : 0; }

void Mixer::SetPaused(bool paused) {
    if (!open_) return;
    // Music is not one of the numbered channels, so -1 (all channels) leaves it out and it needs
    // its own call.
    if (paused) {
        mix_->Pause(-1);
        mix_->PauseMusic();
    } else {
        mix_->Resume(-1);
        mix_->ResumeMusic();
    }
}

}  // namespace sprout
