// Loudness as measured on a clip's loudest 200 ms, and the matching of clips to one level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Loudness.h"

namespace assetgen {
namespace {

// `seconds` of a sine of `hertz` at `peak`.
void AppendTone(Pcm& pcm, double seconds, double hertz, float peak) {
    const size_t start = pcm.samples.size(), n = size_t(seconds * pcm.rate);
    for (size_t i = 0; i < n; ++i) pcm.samples.push_back(peak * float(std::sin(2 * M_PI * hertz * double(start + i) / pcm.rate)));
}

TEST(Loudness, AFullScaleToneReadsTheStandardLevelAtEveryRate) {
    // A 997 Hz sine at full scale is -3.01 LUFS; the weighting lifts 4 kHz by about 3.5 dB and
    // takes 20 Hz down by more than 10 dB.
    struct Case {
        int rate;
        double hertz, lufs, tolerance;
    };
    for (Case c : {Case{48000, 997, -3.01, 0.05}, Case{32000, 997, -3.01, 0.05}, Case{16000, 997, -3.01, 0.05},
                   Case{32000, 4000, 0.5, 0.3}, Case{32000, 20, -16, 4}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, tone of " + std::to_string(c.hertz));
        Pcm pcm;
        pcm.rate = c.rate;
        AppendTone(pcm, 1, c.hertz, 1);
        EXPECT_NEAR(loudestLoudness(pcm), c.lufs, c.tolerance);
    }
}

TEST(Loudness, OnlyTheLoudest200MillisecondsCount) {
    Pcm shortWord, longWord;
    shortWord.rate = longWord.rate = 16000;
    AppendTone(shortWord, 0.2, 500, 0.1f);
    AppendTone(longWord, 0.2, 500, 0.1f);
    AppendTone(longWord, 1.5, 500, 0.01f);  // a long quiet part does not pull the level down
    EXPECT_NEAR(loudestLoudness(shortWord), loudestLoudness(longWord), 0.05);
    Pcm silence;
    silence.samples.assign(1000, 0.f);
    EXPECT_EQ(loudestLoudness(silence), -70);
}

TEST(Loudness, ClipsOfEveryLevelAndShapeComeOutAtTheTarget) {
    struct Case {
        const char* what;
        float peak;
        float spike;  // one 5 ms spike this loud in the middle (0: none)
    };
    for (Case c : {Case{"quiet", 0.02f, 0}, Case{"loud", 0.9f, 0}, Case{"quiet with a loud spike", 0.05f, 0.25f}}) {
        SCOPED_TRACE(c.what);
        Pcm pcm;
        pcm.rate = 16000;
        AppendTone(pcm, 0.3, 300, c.peak);
        AppendTone(pcm, 0.005, 300, c.spike);
        AppendTone(pcm, 0.3, 300, c.peak);
        normaliseLoudness(pcm, -16, 0.89f);
        EXPECT_NEAR(loudestLoudness(pcm), -16, 0.3);
        float peak = 0;
        for (float s : pcm.samples) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 0.89f);
    }
}

}  // namespace
}  // namespace assetgen
