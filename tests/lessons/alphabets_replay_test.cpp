// The real app on the real asset pack, replayed headless: from the home screen into the alphabet
// lesson, the letter B with its large letter tapped during the change and a letter tapped while the
// change still holds the letters, a tap on B's centre picture, and home again (tests/lessons/replays/).
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

const std::string kAlphabetsReplay = SPROUT_SOURCE_DIR "/tests/lessons/replays/alphabets.replay";

TEST(AlphabetsReplay, HomeTheLessonALetterAPictureAndHomeAgain) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    const ReplayRun run = RunReplay(kAlphabetsReplay, "alphabets-replay", "1280x800");

    std::vector<std::string> screens;
    long lesson = -1;  // the frame the lesson's screen loaded
    std::vector<std::pair<long, std::string>> sounds;  // on the click and effects players, from the lesson on
    for (const HostEvent& e : run.events) {
        const long frame = e.frame;
        EXPECT_NE(e.kind, "fault") << e.text;
        if (e.kind == "screen") {
            screens.push_back(e.name);
            if (e.name == "Alphabets") lesson = frame;
        }
        if (e.kind == "sound" && lesson >= 0 && e.player != "BgMusic")
            sounds.emplace_back(frame - lesson, e.clip);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Alphabets", "InitialisingScene"}));
        // 60 frames a second. A is spoken at once, its pictures pop in from 1 s every 0.3 s.
    const std::vector<std::pair<long, std::string>> opening{{0, "0"}, {60, "phonic"}, {78, "phonic"}, {96, "phonic"}};
    EXPECT_EQ(std::vector(sounds.begin(), sounds.begin() + 4), opening);
    // B is tapped 3 s in: spoken, spoken again for the large letter 0.1 s later, its pictures from
    // 0.8 s; C, tapped 1.2 s in, is refused, since B's change holds the letters until 1.5 s. Then B's
    // centre picture says its word.
    ASSERT_GE(sounds.size(), 11u);
    const long b = sounds[4].first;
    EXPECT_EQ(sounds[4].second, "1");
    EXPECT_EQ(sounds[5].second, "1") << "the large letter";
    const std::vector<std::pair<long, std::string>> pictures{{b + 48, "phonic"}, {b + 66, "phonic"}, {b + 84, "phonic"}};
    EXPECT_EQ(std::vector(sounds.begin() + 6, sounds.begin() + 9), pictures);
    const Assets pack = Assets::LoadFromFolder(kBuiltPack.string());
    EXPECT_EQ(sounds[9].second, pack.SpritesUnder("phonics/letters/B").at(1)->name) << "the centre picture's word";
    EXPECT_EQ(sounds[10].second, "click") << "the home button";
    ExpectWordsHeardWholeAboveTheMusic(run.events, pack);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "alphabets-b.png"));
}

}  // namespace
}  // namespace sprout::test
