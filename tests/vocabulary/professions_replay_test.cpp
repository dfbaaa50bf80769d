// The real app on the real asset pack, replayed headless: from the home screen into the professions,
// three professions, a tap on the large picture, and home again (tests/vocabulary/replays/).
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

const std::string kProfessionsReplay = SPROUT_SOURCE_DIR "/tests/vocabulary/replays/professions.replay";

TEST(ProfessionsReplay, HomeTheProfessionsThreeChangesThePictureAndHomeAgain) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    const ReplayRun run = RunReplay(kProfessionsReplay, "professions-replay", "1280x800");

    std::vector<std::string> screens;
    long screen = -1;  // the frame the professions screen loaded
    std::vector<std::pair<long, std::string>> sounds;  // on the click player, while the screen shows
    for (const HostEvent& e : run.events) {
        const long frame = e.frame;
        EXPECT_NE(e.kind, "fault") << e.text;
        if (e.kind == "screen") {
            screens.push_back(e.name);
            if (e.name == "Professions") screen = frame;
        }
        if (e.kind == "sound" && screens.size() == 2 && e.player == "AudioObject")
            sounds.emplace_back(frame - screen, e.clip);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Professions", "InitialisingScene"}));
    ASSERT_EQ(sounds.size(), 6u);
    // 60 frames a second. The astronaut is spoken 0.5 s after the first frame; the chef is tapped at
    // 3.2 s and spoken half a second later, the others about 1.2 s apart; the magician's picture is tapped
    // about 1.2 s after its button.
    const std::vector<std::pair<long, std::string>> expected{
        {30, "astronaut"}, {222, "chef"}, {295, "firefighter"}, {368, "magician"}, {411, "magician"}, {514, "click"}};
    EXPECT_EQ(sounds, expected);
    ExpectWordsHeardWholeAboveTheMusic(run.events, Assets::LoadFromFolder(kBuiltPack.string()));
    for (const char* shot : {"professions-hand.png", "professions-chef.png", "professions-magician-tapped.png"})
        EXPECT_TRUE(std::filesystem::exists(run.folder / shot)) << shot;
}

}  // namespace
}  // namespace sprout::test
