// The clean-up of spoken clips: where the trim cuts, and how cut-off peaks are drawn back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Pcm.h"

namespace assetgen {
namespace {

constexpr int kRate = 1000;  // a window of 10 ms is 10 samples

// `seconds` of a tone of this level (peak), or of silence at 0.
void Append(Pcm& pcm, double seconds, float level) {
    const size_t n = size_t(seconds * kRate);
    for (size_t i = 0; i < n; ++i) pcm.samples.push_back(level * float(std::sin(0.9 * double(pcm.samples.size()))));
}

// Seconds before the first sample at least `level` loud.
double Start(const Pcm& pcm, float level) {
    auto it = std::find_if(pcm.samples.begin(), pcm.samples.end(), [&](float s) { return std::abs(s) >= level; });
    return double(it - pcm.samples.begin()) / kRate;
}

TEST(Pcm, TheTrimStartsTenMillisecondsBeforeSustainedSoundAndSkipsAFlickeringPause) {
    struct Case {
        const char* what;
        float pauseBlip;  // a 10 ms blip every 50 ms in the opening pause, at this level (below 0: a steady hum)
    };
    for (Case c : {Case{"silent pause", 0.f}, Case{"pause flickering above -46 dB", 0.006f},
              Case{"pause humming at -48 dB", -0.0032f}}) {
        SCOPED_TRACE(c.what);
        Pcm pcm;
        pcm.rate = kRate;
        for (int i = 0; i < 6; ++i) {
            Append(pcm, 0.01, std::abs(c.pauseBlip));
            Append(pcm, 0.04, c.pauseBlip < 0 ? -c.pauseBlip : 0);
        }
        Append(pcm, 0.5, 0.8f);  // the word, from 0.3 s
        Append(pcm, 0.3, 0);
        trimSilence(pcm);
        EXPECT_NEAR(Start(pcm, 0.3f), 0.01, 0.0015);
        EXPECT_NEAR(pcm.duration(), 0.01 + 0.5 + 0.1, 0.011);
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
