// Every spoken clip of the real content, spoken by the voice the build was set up with and cleaned
// up as the pack build does it: no clip starts just after a part of the word that the trim cut off,
// none fades out while still audible, and all are equally loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <unistd.h>

#include "ClipBuilder.h"
#include "Loudness.h"
#include "Recipes.h"
#include "Voices.h"

namespace assetgen {
namespace {

// The level of every 10 ms window in dB below the loudest one.
std::vector<double> WindowLevels(const Pcm& pcm, size_t window) {
    std::vector<double> levels;
    for (size_t f = 0; (f + window) * pcm.channels <= pcm.samples.size(); f += window) {
        double sum = 0;
        for (size_t i = f * pcm.channels; i < (f + window) * pcm.channels; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
        levels.push_back(10 * std::log10(sum / double(window * pcm.channels) + 1e-30));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    for (double& level : levels) level -= loudest;
    return levels;
}

TEST(SpokenPack, TrimsKeepEveryBurstAndFadeOnlyWhenSilentAndLevelsMatch) {
    const Manifest manifest = loadManifest(SPROUT_CONTENT_DIR);
    const Voice voice = voiceNamed(SPROUT_VOICE, SPROUT_VOICE_MODEL_DIR);
    std::vector<VoiceLine> lines;
    std::vector<std::string> ids;
    for (const Recipe& recipe : manifest.recipes)
        if (recipe.kind == AssetKind::Clip && isSpoken(recipe)) {
            lines.push_back(voiceLineOf(recipe, voice, {}));
            ids.push_back(recipe.id);
        }
    ASSERT_GT(lines.size(), 200u);
    // In batches side by side, as the pack build speaks them.
    constexpr size_t kBatch = 32;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sprout-spoken-" + std::to_string(::getpid()));
    std::vector<std::future<std::vector<Pcm>>> batches;
    for (size_t first = 0; first < lines.size(); first += kBatch)
        batches.push_back(std::async(std::launch::async, [&, first] {
            std::vector<VoiceLine> batch(lines.begin() + first, lines.begin() + std::min(first + kBatch, lines.size()));
            return synthesise(batch, voice, scratch / std::to_string(first));
        }));
    std::vector<Pcm> sounds;
    for (auto& batch : batches)
        for (Pcm& sound : batch.get()) sounds.push_back(std::move(sound));
    std::filesystem::remove_all(scratch);

    double quietest = 0, loudest = -100;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        Pcm& sound = sounds[i];
        prepareSpeech(sound, lines[i]);
        const Pcm given = sound;
        const Trim trim = finishSpeech(sound);
        const size_t window = given.rate / 100, frames = given.samples.size() / given.channels;
        const std::vector<double> levels = WindowLevels(given, window);
        for (size_t w = 0; w < levels.size(); ++w) {
            const size_t begin = w * window, end = begin + window;
            if (end <= trim.first && levels[w] >= -46) {
                EXPECT_GE(trim.first - end, given.rate * 60 / 1000)
                    << "a window at " << levels[w] << " dB cut off " << (trim.first - end) * 1000 / given.rate << " ms before the start";
            }
            if (end > trim.fadeOut && begin < std::min(frames, trim.end)) {
                EXPECT_LE(levels[w], -50) << "the fade-out lies over a window at " << levels[w] << " dB";
            }
        }
        const double level = loudestLoudness(sound);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    std::printf("spoken clips: loudest 200 ms from %.1f to %.1f LUFS\n", quietest, loudest);
    EXPECT_LE((loudest - quietest) / 2, 1.5);
}

}  // namespace
}  // namespace assetgen
