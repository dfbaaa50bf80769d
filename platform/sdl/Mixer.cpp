#include "platform/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Asset.h"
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

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

Mixer::Mixer(PackFiles pack) : pack_(std::move(pack)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SdlLog("sprout: no sound device (", SDL_GetError(), "); running silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    channels_ = kFirstChannels;
    if (!OpenDevice()) {
        SdlLog("sprout: no sound device (", Mix_GetError(), "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
}

bool Mixer::OpenDevice() {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return false;
    awake_ = true;
    channels_ = Mix_AllocateChannels(channels_);
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate_, &format, &channels);
    return true;
}

bool Mixer::Audible() const {
    if (Mix_Playing(-1) > 0) return true;
    auto owner = playing_.find(streamOwner_);
    return owner != playing_.end() && owner->second.volume > 0 && Mix_PlayingMusic();
}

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
        const double at = stream != streams_.end() && stream->second ? Mix_GetMusicPosition(stream->second) : 0;
        owner->second.resumeAt = std::max(at, 0.0);
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, stream] : streams_)
        if (stream) Mix_FreeMusic(stream);
    streams_.clear();
    // Closing waits for the sound server to play out what it holds (on some servers for more than
    // a second): a thread of its own does it, and nothing here calls the mixer until it is done.
    closing_ = std::thread([] { Mix_CloseAudio(); });
    awake_ = false;
    quietSince_ = -1;
}

void Mixer::FinishClosing() {
    if (closing_.joinable()) closing_.join();
}

void Mixer::Wake() {
    if (!open_ || awake_) return;
    FinishClosing();
    if (!OpenDevice()) {
        SdlLog("sprout: the sound device cannot be opened again (", Mix_GetError(), ")");
        return;
    }
    quietSince_ = -1;
}

Mixer::~Mixer() {
    if (!open_) return;
    if (awake_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [file, stream] : streams_)
        if (stream) Mix_FreeMusic(stream);
    if (awake_) Mix_CloseAudio();
    FinishClosing();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::Chunk(const SoundClip& clip) {
    auto [it, added] = chunks_.try_emplace(clip.file, nullptr);
    if (!added) return it->second;
    Wake();  // clips are decoded to the open device's format
    const std::string path = pack_.PathOf(clip.file);
    it->second = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!it->second)
        SdlLog("sprout: cannot load the clip \"", clip.id, "\" (", path, "): ", Mix_GetError());
    return it->second;
}

Mix_Music* Mixer::Stream(const SoundClip& clip) {
    auto [it, added] = streams_.try_emplace(clip.file, nullptr);
    if (!added) return it->second;
    const std::string path = pack_.PathOf(clip.file);
    it->second = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!it->second)
        SdlLog("sprout: cannot load the clip \"", clip.id, "\" (", path, "): ", Mix_GetError());
    return it->second;
}

int Mixer::FreeChannel() {
    std::vector<bool> taken(channels_, false);
    for (const auto& [player, playing] : playing_)
        if (playing.channel >= 0 && playing.channel < channels_) taken[playing.channel] = true;
    for (int c = 0; c < channels_; ++c)
        if (!taken[c]) return c;
    channels_ = Mix_AllocateChannels(channels_ * 2);
    return static_cast<int>(taken.size());
}

void Mixer::Play(const SoundRequest& request) {
    if (!request.clip) return;
    const bool streamed = open_ && request.loop && request.clip->duration >= kStreamedSeconds;
    // A player that goes from a streamed clip to a decoded one (or back) gives up what it had.
    if (auto it = playing_.find(request.channel); it != playing_.end() && it->second.streamed != streamed)
        Stop(request.channel);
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
    if (playing.channel < 0) playing.channel = FreeChannel();
    playing.chunk = chunk;
    Mix_Volume(playing.channel, MixerVolume(request.volume));
    Mix_PlayChannel(playing.channel, chunk, request.loop ? -1 : 0);
}

void Mixer::PlayStreamed(Playing& playing, const SoundRequest& request) {
    Mix_Music* stream = Stream(*request.clip);
    if (!stream) {
        Stop(request.channel);
        return;
    }
    if (streamOwner_ >= 0 && streamOwner_ != request.channel) playing_.erase(streamOwner_);  // taken over
    streamOwner_ = request.channel;
    playing.streamed = true;
    playing.clip = request.clip;
    Mix_VolumeMusic(MixerVolume(request.volume));
    Mix_PlayMusic(stream, -1);
}

void Mixer::SetVolume(int player, float volume) {
    auto it = playing_.find(player);
    if (!open_ || it == playing_.end()) return;
    Playing& playing = it->second;
    playing.volume = volume;
    if (playing.resumeAt >= 0) {
        if (volume <= 0) return;
        // Muted music that the device slept through goes on from where it was.
        Wake();
        if (!awake_) return;
        Mix_Music* stream = Stream(*playing.clip);
        if (!stream) return;
        Mix_VolumeMusic(MixerVolume(volume));
        Mix_PlayMusic(stream, -1);
        Mix_SetMusicPosition(playing.resumeAt);
        playing.resumeAt = -1;
        return;
    }
    if (!awake_) return;
    if (it->second.streamed) Mix_VolumeMusic(MixerVolume(volume));
    else if (it->second.channel >= 0) Mix_Volume(it->second.channel, MixerVolume(volume));
}

void Mixer::Stop(int player) {
    auto it = playing_.find(player);
    if (it == playing_.end()) return;
    if (open_ && it->second.streamed) {
        if (awake_) Mix_HaltMusic();
        streamOwner_ = -1;
    } else if (awake_ && it->second.channel >= 0) {
        Mix_HaltChannel(it->second.channel);
    }
    playing_.erase(it);
}

bool Mixer::IsPlaying(int player) const {
    auto it = playing_.find(player);
    if (it == playing_.end()) return false;
    const Playing& playing = it->second;
    if (!open_)
        return playing.loop ||
               SDL_GetTicks64() < playing.startedMs + static_cast<std::uint64_t>(playing.duration * 1000);
    if (playing.resumeAt >= 0) return true;  // muted while the device sleeps
    if (!awake_) return false;
    if (playing.streamed) return Mix_PlayingMusic() != 0;
    return playing.channel >= 0 && Mix_Playing(playing.channel) && Mix_GetChunk(playing.channel) == playing.chunk;
}

void Mixer::UseOnly(const std::vector<const SoundClip*>& clips) {
    if (!open_) return;
    std::map<std::string, Mix_Chunk*> kept;
    for (const SoundClip* clip : clips)
        if (clip->duration < kStreamedSeconds && !kept.count(clip->file)) kept[clip->file] = Chunk(*clip);
    for (int c = 0; awake_ && c < channels_; ++c)
        if (Mix_Playing(c))
            for (auto& [file, chunk] : chunks_)
                if (chunk && chunk == Mix_GetChunk(c)) kept[file] = chunk;
    for (auto& [file, chunk] : chunks_)
        if (chunk && !kept.count(file)) Mix_FreeChunk(chunk);
    chunks_.swap(kept);
}

double Mixer::BufferSeconds() const { return open_ && rate_ > 0 ? static_cast<double>(kBufferFrames) / rate_ : 0; }

void Mixer::SetPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace sprout
