// The real app on the real asset pack, replayed headless: from the home screen into the colours
// lesson, three colours (black chosen while white still fills, which ends white's fill), a phonic picture, the colour picture,
// and home again (tests/lessons/replays/).
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

const std::string kColorsReplay = SPROUT_SOURCE_DIR "/tests/lessons/replays/colors.replay";

TEST(ColorsReplay, HomeTheLessonThreeColoursAPictureAndHomeAgain) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    const ReplayRun run = RunReplay(kColorsReplay, "colors-replay", "1280x800");

    std::vector<std::string> screens;
    long lesson = -1;  // the frame the lesson's screen loaded
    std::vector<std::pair<long, std::string>> sounds;  // on the click and effects players, in the lesson
    for (const HostEvent& e : run.events) {
        const long frame = e.frame;
        EXPECT_NE(e.kind, "fault") << e.text;
        if (e.kind == "screen") {
            screens.push_back(e.name);
            lesson = e.name == "Colors" ? frame : -1;
        }
        if (e.kind == "sound" && lesson >= 0 && e.player != "BgMusic")
            sounds.emplace_back(frame - lesson, e.clip);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Colors", "InitialisingScene"}));
    const Assets pack = Assets::LoadFromFolder(kBuiltPack);
    const std::string hat = pack.SpritesUnder("phonics/colors/black").at(1)->name;
    // 60 frames a second. Red is spoken at once and its pictures pop in one a frame after the fill;
    // blue the same from its tap at 3 s. White is overtaken by black 2.1 s after its tap: the black
    // choice ends white's fill, so white's pictures never come and nothing cuts "black".
    const std::vector<std::pair<long, std::string>> expected{
        {0, "0"},           {147, "phonic"},    {148, "phonic"},    {149, "phonic"},
        {180, "1"},         {327, "phonic"},    {328, "phonic"},    {329, "phonic"},
        {361, "8"},         {488, "9"},
        {635, "phonic"},    {636, "phonic"},    {637, "phonic"},
        {669, hat},         {790, "9"},         {881, "click"}};
    EXPECT_EQ(sounds, expected);
    ExpectWordsHeardWholeAboveTheMusic(run.events, pack);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "colors-black.png"));
}

}  // namespace
}  // namespace sprout::test
