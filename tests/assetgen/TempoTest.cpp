// Speech made slower at the same pitch.
#include <gtest/gtest.h>

#include <cmath>

#include "Tempo.h"

namespace assetgen {
namespace {

TEST(Tempo, ASlowerToneLastsLongerAtThePitchAndLevelItHad) {
    for (double tempo : {0.9, 0.75, 1.2}) {
        SCOPED_TRACE(tempo);
        Pcm pcm;
        pcm.rate = 16000;
        for (int i = 0; i < 16000; ++i) pcm.samples.push_back(0.5f * float(std::sin(2 * M_PI * 210 * i / 16000.0)));
        Pcm slower = changeTempo(pcm, tempo);
        EXPECT_EQ(slower.rate, 16000);
        EXPECT_NEAR(slower.duration(), 1 / tempo, 0.002);
        // Away from the ends: the same number of cycles per second, and no dips where the pieces
        // overlap (a piece that did not line up would cancel part of its neighbour).
        const size_t from = 1600, to = slower.samples.size() - 1600;
        int crossings = 0;
        for (size_t i = from + 1; i < to; ++i) crossings += (slower.samples[i - 1] < 0) != (slower.samples[i] < 0);
        EXPECT_NEAR(crossings / (double(to - from) / 16000), 420, 5);
        for (size_t at = from; at + 160 < to; at += 160) {
            double sum = 0;
            for (size_t i = at; i < at + 160; ++i) sum += double(slower.samples[i]) * slower.samples[i];
            ASSERT_NEAR(std::sqrt(sum / 160), 0.5 / std::sqrt(2.0), 0.03) << at;
        }
    }
}

}  // namespace
}  // namespace assetgen
