// The real app on the real asset pack, replayed headless: from the home screen into the alphabet
// lesson, the letter B, a tap on its centre picture, and home again (tests/lessons/replays/).
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "tests/support/Replay.h"

namespace sprout {
namespace {

TEST(AlphabetsReplay, HomeTheLessonALetterAPictureAndHomeAgain) {
    SPROUT_SKIP_WITHOUT_PACK();
    const ReplayRun run = RunReplay("tests/lessons/replays/alphabets.replay", "alphabets-replay");

    const auto [screens, sounds] = SoundsOn(run, "Alphabets");
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Alphabets", "InitialisingScene"}));
    ASSERT_GE(sounds.size(), 10u);
    // 60 frames a second. A is spoken at once, its pictures pop in from 1 s every 0.3 s.
    const std::vector<std::pair<long, std::string>> opening{{0, "0"}, {60, "phonic"}, {78, "phonic"}, {96, "phonic"}};
    EXPECT_EQ(std::vector(sounds.begin(), sounds.begin() + 4), opening);
    // B is tapped 3 s in: spoken, its pictures from 0.8 s; then its centre picture says its word.
    const long b = sounds[4].first;
    EXPECT_EQ(sounds[4].second, "1");
    const std::vector<std::pair<long, std::string>> letterB{
        {b, "1"}, {b + 48, "phonic"}, {b + 66, "phonic"}, {b + 84, "phonic"}};
    EXPECT_EQ(std::vector(sounds.begin() + 4, sounds.begin() + 8), letterB);
    const Assets pack = Assets::LoadFromFolder(kBuiltPack);
    EXPECT_EQ(sounds[8].second, pack.SpritesUnder("phonics/letters/B").at(1)->name) << "the centre picture's word";
    EXPECT_EQ(sounds[9].second, "click") << "the home button";
    EXPECT_TRUE(std::filesystem::exists(run.out / "alphabets-b.png"));
}

}  // namespace
}  // namespace sprout
