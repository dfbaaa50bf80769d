// The real app on the real asset pack, replayed headless: from the home screen into the shapes
// lesson, three shapes, a tap on a phonic picture and on the large shape, and home again
// (tests/lessons/replays/).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Assets.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

using Heard = std::vector<std::pair<long, std::string>>;

// A shape spoken at `frame`, then its three pictures' pop sound at 1.0, 1.5 and 2.0 s.
Heard Presentation(long frame, const std::string& shape) {
    return {{frame, shape}, {frame + 60, "phonic"}, {frame + 90, "phonic"}, {frame + 120, "phonic"}};
}

TEST(ShapesReplay, HomeTheLessonThreeShapesAPictureTheShapeAndHomeAgain) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    const ReplayRun run = RunReplay(SPROUT_SOURCE_DIR "/tests/lessons/replays/shapes.replay", "shapes-replay", "1280x800");

    std::vector<std::string> screens;
    long lesson = -1;  // the frame the lesson's screen loaded
    Heard sounds;      // on the click and effects players, in the lesson
    for (const HostEvent& e : run.events) {
        const long frame = e.frame;
        EXPECT_NE(e.kind, "fault") << e.text;
        if (e.kind == "screen") {
            screens.push_back(e.name);
            lesson = e.name == "Shapes" ? frame : -1;
        }
        if (e.kind == "sound" && lesson >= 0 && e.player != "BgMusic")
            sounds.emplace_back(frame - lesson, e.clip);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Shapes", "InitialisingScene"}));
    ASSERT_GE(sounds.size(), 19u);
    // 60 frames a second: the circle at once, then the triangle, the heart and the hexagon.
    EXPECT_EQ(sounds[0].first, 0);
    const char* const shapes[] = {"0", "3", "6", "9"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(shapes[i]);
        const auto from = sounds.begin() + 4 * i;
        EXPECT_EQ(Heard(from, from + 4), Presentation(from->first, shapes[i]));
    }
    // The centre picture says its word, one of the hexagon's; the large shape says its name again.
    const Assets pack = Assets::LoadFromFolder(kBuiltPack);
    std::vector<std::string> hexagonWords;
    for (const Sprite* sprite : pack.SpritesUnder("phonics/shapes/hexagon")) hexagonWords.push_back(sprite->name);
    EXPECT_NE(std::find(hexagonWords.begin(), hexagonWords.end(), sounds[16].second), hexagonWords.end())
        << sounds[16].second;
    EXPECT_EQ(sounds[17].second, "9");
    EXPECT_EQ(sounds[18].second, "click") << "the home button";
    ExpectWordsHeardWholeAboveTheMusic(run.events, pack);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "shapes-hexagon-tapped.png"));
}

}  // namespace
}  // namespace sprout::test
