// The sound side of tap to sound on the real asset pack: how long each clip stays nearly silent
// before its sound starts (decoded as the app decodes it), and the latency of the mixer's buffer.
// SPROUT_PACK names another pack folder; the clips that start late are listed on stderr.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "platform/Assets.h"
#include "platform/sdl/Mixer.h"

namespace sprout {
namespace {

// Milliseconds before the first 10 ms window within 40 dB of the clip's loudest window.
double LeadingSilenceMs(const Mix_Chunk& chunk, int rate, int channels) {
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    const size_t frames = chunk.alen / (2 * channels), window = rate / 100;
    std::vector<double> levels;
    for (size_t f = 0; f + window <= frames; f += window) {
        double sum = 0;
        for (size_t i = f * channels; i < (f + window) * channels; ++i) sum += double(samples[i]) * samples[i];
        levels.push_back(std::sqrt(sum / (window * channels)));
    }
    if (levels.empty()) return 0;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    size_t first = 0;
    while (first < levels.size() && levels[first] < loudest / 100) ++first;
    return first * 10.0;
}

void Clips(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* folder = std::getenv("SPROUT_PACK");
    const std::string pack = folder ? folder : SPROUT_BUILD_DIR "/assets";
    const Assets assets = Assets::LoadFromFolder(pack);
    Mixer mixer(PackFiles{pack, {}});
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (mixer.Silent() || !Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) {
        state.SkipWithError("no 16-bit sound device");
        return;
    }
    double largest = 0;
    int over50 = 0, clips = 0;
    for (auto _ : state) {
        for (const SoundClip* clip : assets.ClipsUnder("")) {
            if (clip->duration >= 10) continue;  // the music streams
            Mix_Chunk* chunk = Mix_LoadWAV(assets.PathOf(clip->file).c_str());
            if (!chunk) continue;
            double lead = LeadingSilenceMs(*chunk, rate, channels);
            largest = std::max(largest, lead);
            if (lead > 50) {
                ++over50;
                std::cerr << clip->id << ": " << lead << " ms before its sound\n";
            }
            ++clips;
            Mix_FreeChunk(chunk);
        }
    }
    state.counters["clips"] = clips;
    state.counters["largest_lead_ms"] = largest;
    state.counters["clips_over_50ms"] = over50;
    state.counters["buffer_ms"] = mixer.BufferSeconds() * 1000;
}

BENCHMARK(Clips)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout
