// The README's pictures come from a replay; it must still reach every screen, as a child does, and
// photograph each one, or the pictures would go stale without anyone noticing.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

TEST(TourReplay, VisitsEveryScreenWithoutAFaultAndTakesEachPicture) {
    ReplayRun run = RunReplay(SPROUT_SOURCE_DIR "/docs/tour.replay", "tour", "960x600");
    std::set<std::string> screens;
    for (const auto& e : run.events) {
        if (e.kind == "screen") screens.insert(e.name);
        EXPECT_NE(e.kind, "fault") << ToJsonLine(e);
    }
    EXPECT_EQ(screens, (std::set<std::string>{"InitialisingScene", "Alphabets", "Numbers_Menu", "Numbers",
                                              "Numbers_Counting", "Colors", "Shapes", "Fruits", "Vegetables",
                                              "Professions", "HouseholdItems"}));
    for (const char* picture : {"home", "alphabet", "numbers", "counting", "colors", "shapes", "fruits",
                                "vegetables", "professions", "household"})
        EXPECT_TRUE(std::filesystem::exists(run.folder / (std::string(picture) + ".jpg"))) << picture;
}

}  // namespace
}  // namespace sprout::test
