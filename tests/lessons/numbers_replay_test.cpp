// The real app on the real asset pack, replayed headless: from the home screen through the numbers
// menu into the numbers lesson, a number chosen during the opening, another, a swap with the window
// resized during it and after it, the centre picture, and home again (tests/lessons/replays/).
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

const std::string kNumbersReplay = SPROUT_SOURCE_DIR "/tests/lessons/replays/numbers.replay";

using Heard = std::vector<std::pair<long, std::string>>;

TEST(NumbersReplay, HomeTheMenuTheLessonTwoNumbersASwapTheCentreAndHomeAgain) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    const ReplayRun run = RunReplay(kNumbersReplay, "numbers-replay", "1280x800");

    std::vector<std::string> screens;
    int called = 0;  // taps on pictures, as the debug log counts them
    long lesson = -1;  // the frame the lesson's screen loaded
    Heard sounds;      // on the click and effects players, from the lesson on
    for (const HostEvent& e : run.events) {
        const long frame = e.frame;
        EXPECT_NE(e.kind, "fault") << e.text;
        if (e.kind == "screen") {
            screens.push_back(e.name);
            if (e.name == "Numbers") lesson = frame;
        }
        if (lesson < 0) continue;
        if (e.kind == "sound" && e.player != "BgMusic") sounds.emplace_back(frame - lesson, e.clip);
        if (e.kind == "log" && e.text == "Called") ++called;
    }
    EXPECT_EQ(screens,
              (std::vector<std::string>{"InitialisingScene", "Numbers_Menu", "Numbers", "InitialisingScene"}));
    ASSERT_GE(sounds.size(), 14u);
    const Assets pack = Assets::LoadFromFolder(kBuiltPack.string());
    auto word = [&pack](int number, int slot) {
        return pack.SpritesUnder("phonics/numbers/" + std::to_string(number)).at(slot)->name;
    };
    // 60 frames a second. One is spoken at once; three, chosen before one's pictures come, ends the
    // opening: nothing more of one is heard. Then three and ten each on the same timeline from their
    // taps: the pictures pop in together at 0.8 s, the centre picture's word at 1.5 s, the number's
    // word being over by then.
    EXPECT_EQ(sounds[0], (std::pair<long, std::string>{0, "1"}));
    EXPECT_LT(sounds[1].first, 48) << "three was chosen before one's pictures were due";
    for (int choice = 0; choice < 2; ++choice) {
        const int number = choice == 0 ? 3 : 10;
        const size_t first = 1 + 5 * choice;
        const long tap = sounds[first].first;
        const Heard heard{{tap, std::to_string(number)}, {tap + 48, "phonic"}, {tap + 48, "phonic"},
                          {tap + 48, "phonic"}, {tap + 90, word(number, 1)}};
        EXPECT_EQ(Heard(sounds.begin() + first, sounds.begin() + first + 5), heard) << number;
    }
    // The left picture swapped into the centre says its word, and so does the centre picture after it.
    EXPECT_EQ(sounds[11].second, word(10, 0));
    EXPECT_EQ(sounds[12].second, word(10, 0)) << "the swapped picture is the centre now";
    EXPECT_EQ(called, 2);
    EXPECT_EQ(sounds[13].second, "click") << "the home button";
    ExpectWordsHeardWholeAboveTheMusic(run.events, pack);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "numbers-swapped-4-3.png"));
    EXPECT_TRUE(std::filesystem::exists(run.folder / "numbers-swapped.png"));
}

}  // namespace
}  // namespace sprout::test
