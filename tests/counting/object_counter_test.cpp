// The countable objects frame by frame: numbered in tap order, counted ones saying their own number
// again, quick taps, the stop a second after a tap, and the tap box. 60 frames per second.
#include <gtest/gtest.h>

#include "platform/Tween.h"
#include "tests/counting/CountingScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

TEST(CountableObject, ObjectsAreNumberedInTapOrderNotInLayoutOrder) {
    CountingScreen s;
    s.Pick("2");
    s.RunFrames(5);
    // Removes the prompt's sound, so the events read below come from the taps.
    s.host.ClearEvents();
    const int order[] = {2, 0, 1};  // right, left, middle
    for (int n = 1; n <= 3; ++n) {
        const int i = order[n - 1];
        s.Tap(i);
        SCOPED_TRACE(n);
        EXPECT_EQ(ObjectCounter::CountIndex, n);
        EXPECT_EQ(s.Board().at(i)->Tag(), std::to_string(n));
        EXPECT_TRUE(s.Numeral(i).ActiveSelf());
        EXPECT_EQ(s.Numeral(i).Require<SpriteRenderer>().sprite, ObjectCounter::CountImages.at(n - 1));
        // The tap's own frame shows the start of the pop-in: the numeral is already active but
        // still has no size.
        EXPECT_EQ(s.Numeral(i).LocalScale(), kZero) << "the numeral pops in from nothing";
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{std::to_string(n)});
        EXPECT_EQ(s.host.EventsOf("sound").back().player, "AudioObject");
        EXPECT_FALSE(s.Board().at(i)->Require<Animations>().halt) << "shaking";
        // Half a second at 60 fps, the length of the pop-in. The comparison below is exact, so the
        // growth must end on the size itself and not merely near it.
        s.RunFrames(30);
        const float grown = kTemplateNumeralScale;
        EXPECT_EQ(s.Numeral(i).LocalScale(), (Vec3{grown, grown, grown})) << "its own size after half a second";
    }
    EXPECT_EQ(s.engine.Log().Lines(), (std::vector<std::string>{"2", "clicked", "clicked", "clicked"}));
}

TEST(CountableObject, ACountedObjectSaysItsOwnNumberAgainAndLeavesTheCount) {
    CountingScreen s;
    s.Pick("2");
    s.Tap(0);
    s.Tap(1);
    // Two seconds take both taps past their one-second stop and their pop-ins, so any movement
    // seen after the next tap was started by that tap.
    s.RunFrames(120);
    const SceneObject& first = *s.Board().at(0);
    ASSERT_TRUE(first.Require<Animations>().halt);
    s.Tap(0);
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"1"});
    EXPECT_EQ(first.Tag(), "1");
    EXPECT_EQ(ObjectCounter::CountIndex, 2);
    EXPECT_EQ(s.Numeral(0).Require<SpriteRenderer>().sprite, ObjectCounter::CountImages.at(0));
    // A repeated tap shakes the object again but leaves its numeral at full size.
    EXPECT_FALSE(s.engine.Tweens().IsRunning(s.Numeral(0), TweenKind::Scale)) << "no second pop-in";
    EXPECT_FALSE(first.Require<Animations>().halt);
    EXPECT_TRUE(s.engine.Tweens().IsRunning(first, TweenKind::ShakePosition));
    const auto lines = s.engine.Log().Lines();
    // Only the last two lines are compared, because the pick and the first two taps have logged
    // before them.
    EXPECT_EQ(std::vector(lines.end() - 2, lines.end()), (std::vector<std::string>{"Tagged", "clicked"}));
    s.Tap(2);
    EXPECT_EQ(s.Board().at(2)->Tag(), "3") << "the next new object still gets the next number";
}

// The second tap comes while the first tap's stop is pending: that stop ends the shaking of both.
TEST(CountableObject, TwoQuickTapsCountOnceAndTheShakingStopsASecondAfterTheFirst) {
    CountingScreen s;
    s.Pick("0");
    s.Tap(0);
    const long first = s.host.Frame();
    s.RunFrames(5);
    s.Tap(0);
    EXPECT_EQ(ObjectCounter::CountIndex, 1);
    EXPECT_EQ(s.Board().at(0)->Tag(), "1");
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"1"});
    const Animations& motion = s.Board().at(0)->Require<Animations>();
    // With the first tap in frame f, five frames and the second tap lead to f + 6, so this runs 53
    // frames to f + 59, the last one with the shaking on. A stop counted from the second tap would
    // come only at f + 66.
    s.RunFrames(static_cast<int>(first + 59 - s.host.Frame()));
    EXPECT_FALSE(motion.halt);
    s.RunFrames(1);
    EXPECT_TRUE(motion.halt) << "one second after the first tap";
}

TEST(CountableObject, TheTapBoxCoversThePictureAtItsScaleAndNoMore) {
    struct Case {
        const char* button;
        float scale;
    } cases[] = {{"0", 1.5f}, {"9", kTemplateScale}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CountingScreen s;
        s.Pick(c.button);
        const Vec3 centre = s.Board().at(0)->Position();
        // Half of the fixture's 1.2 by 0.8 picture, scaled: 0.9 by 0.6 at scale 1.5, and 0.54 by
        // 0.36 at 0.9. The margin of 0.05 units is 4 pixels.
        const float halfWidth = 0.6f * c.scale, halfHeight = 0.4f * c.scale, margin = 0.05f;
        // These misses come before the hit, while the count is still 0, so any tap that wrongly
        // landed would show.
        for (Vec3 outside : {Vec3{halfWidth + margin, 0, 0}, Vec3{0, -(halfHeight + margin), 0}}) {
            s.TapAt(centre + outside);
            EXPECT_EQ(ObjectCounter::CountIndex, 0) << outside.x << " " << outside.y;
        }
        // The upper left corner completes the check: the misses tested the right and lower edges,
        // this hit the left and upper ones.
        s.TapAt(centre + Vec3{-(halfWidth - margin), halfHeight - margin, 0});
        EXPECT_EQ(ObjectCounter::CountIndex, 1) << "just inside the corner";
    }
}

}  // namespace
}  // namespace sprout::test
