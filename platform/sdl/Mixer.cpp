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

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

Mixer::Mixer(PackFiles pack) : pack_(std::move(pack)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SdlLog("sprout: no sound device (", SDL_GetError(), "); running silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        SdlLog("sprout: no sound device (", Mix_GetError(), "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kFirstChannels);
}

Mixer::~Mixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [file, stream] : streams_)
        if (stream) Mix_FreeMusic(stream);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::Chunk(const SoundClip& clip) {
    auto [it, added] = chunks_.try_emplace(clip.file, nullptr);
    if (!added) return it->second;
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
    if (!open_) return;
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
    Mix_VolumeMusic(MixerVolume(request.volume));
    Mix_PlayMusic(stream, -1);
}

void Mixer::SetVolume(int player, float volume) {
    auto it = playing_.find(player);
    if (!open_ || it == playing_.end()) return;
    if (it->second.streamed) Mix_VolumeMusic(MixerVolume(volume));
    else if (it->second.channel >= 0) Mix_Volume(it->second.channel, MixerVolume(volume));
}

void Mixer::Stop(int player) {
    auto it = playing_.find(player);
    if (it == playing_.end()) return;
    if (open_ && it->second.streamed) {
        Mix_HaltMusic();
        streamOwner_ = -1;
    } else if (open_ && it->second.channel >= 0) {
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
    if (playing.streamed) return Mix_PlayingMusic() != 0;
    return playing.channel >= 0 && Mix_Playing(playing.channel) && Mix_GetChunk(playing.channel) == playing.chunk;
}

void Mixer::UseOnly(const std::vector<const SoundClip*>& clips) {
    if (!open_) return;
    std::map<std::string, Mix_Chunk*> kept;
    for (const SoundClip* clip : clips)
        if (clip->duration < kStreamedSeconds && !kept.count(clip->file)) kept[clip->file] = Chunk(*clip);
    for (int c = 0; c < channels_; ++c)
        if (Mix_Playing(c))
            for (auto& [file, chunk] : chunks_)
                if (chunk && chunk == Mix_GetChunk(c)) kept[file] = chunk;
    for (auto& [file, chunk] : chunks_)
        if (chunk && !kept.count(file)) Mix_FreeChunk(chunk);
    chunks_.swap(kept);
}

double Mixer::BufferSeconds() const {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!open_ || !Mix_QuerySpec(&rate, &format, &channels) || rate <= 0) return 0;
    return static_cast<double>(kBufferFrames) / rate;
}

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
