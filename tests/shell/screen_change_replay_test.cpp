// The real app replayed headless from the home screen through screen changes: a second card tapped
// while a screen is on its way is not taken, and no click is cut by the screen it leads to.
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

const std::string kScreenChangesReplay = SPROUT_SOURCE_DIR "/tests/shell/replays/screen-changes.replay";

TEST(ScreenChangeReplay, OneScreenATapAndEveryClickHeardWhole) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    const ReplayRun run = RunReplay(kScreenChangesReplay, "screen-change-replay", "1280x800");
    const float click = Assets::LoadFromFolder(kBuiltPack.string()).FindClip("sfx/click")->duration;

    std::vector<std::string> screens;
    double clickedAt = -1;  // the start of the click heard last
    int clicks = 0;
    for (const HostEvent& e : run.events) {
        EXPECT_NE(e.kind, "fault") << e.text;
        const double t = e.t;
        if (e.kind == "screen") {
            screens.push_back(e.name);
            if (clickedAt >= 0) {
                EXPECT_GE(t + 1e-6, clickedAt + click) << e.name << " came before its click ended";
            }
        }
        if (e.kind != "sound" || e.player != "AudioObject") continue;
        if (clickedAt >= 0 && t < clickedAt + click) ADD_FAILURE() << e.clip << " cuts the click at " << t;
        clickedAt = e.clip == "click" ? t : -1;
        clicks += e.clip == "click";
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Alphabets", "InitialisingScene",
                                                 "Numbers_Menu", "Numbers_Counting"}));
    EXPECT_EQ(clicks, 4);
}

}  // namespace
}  // namespace sprout::test
