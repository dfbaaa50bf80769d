// The real app on the real asset pack, replayed headless: from the home screen through the numbers
// menu into counting (its prompt spoken), a board of five and one of three counted out of layout
// order, each cheered when counted through, and home again
// (tests/counting/replays/).
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

TEST(CountingReplay, HomeTheMenuCountingTwoBoardsAndHomeAgain) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    const ReplayRun run =
        RunReplay(SPROUT_SOURCE_DIR "/tests/counting/replays/counting.replay", "counting-replay", "1280x800");

    std::vector<std::string> screens, logged, heard;  // logged and heard: on the counting screen
    bool counting = false;
    for (const HostEvent& e : run.events) {
        EXPECT_NE(e.kind, "fault") << e.text;
        if (e.kind == "screen") {
            screens.push_back(e.name);
            counting = e.name == "Numbers_Counting";
        }
        if (!counting) continue;
        if (e.kind == "log") logged.push_back(e.text);
        if (e.kind == "sound" && e.player != "BgMusic") heard.push_back(e.clip);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Numbers_Menu", "Numbers_Counting",
                                                 "InitialisingScene"}));
    // The prompt as the screen opens; each count spoken once, in tap order, whichever object was
    // tapped, and the cheer after the last of a board; then the home button's click.
    EXPECT_EQ(heard, (std::vector<std::string>{"tap-a-number", "1", "2", "3", "4", "5", "cheer", "1", "2", "3", "cheer",
                                               "click"}));
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[1], "eLSE") << "the camera fitting comes first";
    const std::vector<std::string> lines(logged.begin() + 2, logged.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"4", "clicked", "clicked", "clicked", "clicked", "clicked", "2",
                                               "clicked", "clicked", "clicked"}));
    ExpectWordsHeardWholeAboveTheMusic(run.events, Assets::LoadFromFolder(kBuiltPack.string()));
    EXPECT_TRUE(std::filesystem::exists(run.folder / "counting-five.png"));
}

}  // namespace
}  // namespace sprout::test
