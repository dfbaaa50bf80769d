// The clean-up of spoken clips: where the trim cuts and fades, the rumble filter, and how cut-off
// peaks are drawn back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Pcm.h"

namespace assetgen {
namespace {

constexpr int kRate = 1000;  // a window of 10 ms is 10 samples

// `seconds` of a tone of this level (peak), or of silence at 0.
void Append(Pcm& pcm, double seconds, float level) {
    const size_t n = size_t(seconds * kRate);
    for (size_t i = 0; i < n; ++i) pcm.samples.push_back(level * float(std::sin(0.9 * double(pcm.samples.size()))));
}

// `seconds` of a tone `db` below the word's level (0.8 peak).
void AppendAt(Pcm& pcm, double seconds, double db) { Append(pcm, seconds, float(0.8 * std::pow(10.0, db / 20))); }

TEST(Pcm, TheTrimStartsTwoMillisecondsBeforeTheWordAndKeepsABurstJustBeforeIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> pause;  // (seconds, dB; -300: silence) before the word
        double first;                                  // where the clip should start, in seconds
    };
    const Case cases[] = {
        {"silent pause", {{0.3, -300}}, 0.298},
        {"pause humming at -48 dB", {{0.3, -48}}, 0.298},
        {"a click 70 ms before the word", {{0.22, -300}, {0.01, -40}, {0.07, -300}}, 0.298},
        {"a burst and a 30 ms dip", {{0.25, -300}, {0.02, -40}, {0.03, -60}}, 0.248},
        {"a faint burst (-45 dB) and a 40 ms dip", {{0.23, -300}, {0.03, -45}, {0.04, -300}}, 0.228},
        {"two bursts 60 ms apart", {{0.18, -300}, {0.01, -44}, {0.06, -300}, {0.02, -40}, {0.03, -300}}, 0.178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pcm pcm;
        pcm.rate = kRate;
        for (auto [seconds, db] : c.pause) AppendAt(pcm, seconds, db);
        ASSERT_EQ(pcm.samples.size(), 300u);
        Append(pcm, 0.5, 0.8f);  // the word, from 0.3 s
        Append(pcm, 0.3, 0);
        Trim trim = trimSilence(pcm);
        EXPECT_EQ(trim.first, size_t(c.first * kRate + 0.5));
        EXPECT_EQ(trim.end, 900u);  // 100 ms after the word
        EXPECT_EQ(pcm.samples.size(), trim.end - trim.first);
    }
}

TEST(Pcm, TheFadeOutStartsAfterTheLastAudibleWindow) {
    struct Case {
        const char* what;
        double tailDb;     // 40 ms after the word at this level
        bool stopsThere;   // the sound ends with the tail, as the synthesiser ends after an "s"
        size_t fadeOut, end;
    };
    const Case cases[] = {
        {"silence after the word", -300, false, 892, 900},
        {"a tail at -52 dB", -52, false, 932, 940},
        {"a final s that stops at -30 dB", -30, true, 840, 880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pcm pcm;
        pcm.rate = kRate;
        Append(pcm, 0.3, 0);
        Append(pcm, 0.5, 0.8f);
        AppendAt(pcm, 0.04, c.tailDb);
        if (!c.stopsThere) Append(pcm, 0.3, 0);
        const std::vector<float> original = pcm.samples;
        Trim trim = trimSilence(pcm);
        EXPECT_EQ(trim.fadeOut, c.fadeOut);
        EXPECT_EQ(trim.end, c.end);
        ASSERT_EQ(pcm.samples.size(), trim.end - trim.first);
        // Everything between the fades is the sound as it was, the word whole from its first window
        // (the fade-in takes the 2 ms before it); the clip ends in silence.
        for (size_t f = trim.first + 2; f < trim.fadeOut; ++f) ASSERT_EQ(pcm.samples[f - trim.first], original[f]) << f;
        EXPECT_LT(std::abs(pcm.samples.back()), 0.8f / 30);
    }
}

TEST(Pcm, TheRumbleUnderTheVoiceIsRemovedAndTheVoiceKept) {
    struct Case {
        double hertz, lowestDb, highestDb;  // the tone's level afterwards lies in this range
    };
    for (Case c : {Case{30, -200, -35}, Case{60, -200, -12}, Case{180, -1, 0.1}, Case{1000, -0.1, 0.1}}) {
        SCOPED_TRACE(c.hertz);
        Pcm pcm;
        pcm.rate = 16000;
        for (int i = 0; i < 16000; ++i) pcm.samples.push_back(0.5f * float(std::sin(2 * M_PI * c.hertz * i / 16000)));
        removeRumble(pcm);
        double sum = 0;
        for (int i = 8000; i < 16000; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];  // once settled
        const double db = 20 * std::log10(std::sqrt(sum / 8000) / std::sqrt(0.125));
        EXPECT_GE(db, c.lowestDb);
        EXPECT_LE(db, c.highestDb);
    }
}

TEST(Pcm, CutOffPeaksAreDrawnBackAndTheRestIsLeftAlone) {
    Pcm pcm;
    pcm.rate = 8000;
    for (int i = 0; i < 400; ++i) pcm.samples.push_back(1.4f * float(std::sin(2 * M_PI * 100 * i / 8000.0)));
    const std::vector<float> original = pcm.samples;
    for (float& s : pcm.samples) s = std::clamp(s, -32767.f / 32768, 32767.f / 32768);
    repairClipping(pcm);
    float peak = 0, worst = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        peak = std::max(peak, std::abs(pcm.samples[i]));
        worst = std::max(worst, std::abs(pcm.samples[i] - original[i]));
        if (std::abs(original[i]) < 0.99f) {
            EXPECT_EQ(pcm.samples[i], original[i]) << i;
        }
    }
    EXPECT_GT(peak, 1.25f);
    EXPECT_LT(worst, 0.15f);
}

}  // namespace
}  // namespace assetgen
