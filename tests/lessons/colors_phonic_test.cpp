// The colours lesson's phonic pictures: the word, the three motions, the picture's own 1.5 s lock and
// how it meets the lesson's lock, and the reset that sends a picture's parent away.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "lessons/PhonicController_Shapes.h"
#include "platform/Tween.h"
#include "tests/lessons/ColorsScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

const std::string kSlots[] = {"Phonic_1_Holder/Phonic_1", "CenterPhonic_Holder/CenterPhonic", "Phonic_3_Holder/Phonic_3"};

// The screen with colour `color` chosen, its pictures laid out and the lesson unlocked.
struct ChosenColor : ColorsScreen {
    explicit ChosenColor(int color = 0, std::uint64_t seed = 1) : ColorsScreen(seed) {
        RunTo(200);
        if (color != 0) Press("Colors/" + std::to_string(color));
        RunTo(400);
        host.ClearEvents();
    }
};

// Each tap draws one of three motions; the picture's own button is off for exactly 1.5 s, the
// lesson's buttons are left alone, and the picture comes back to rest.
TEST(ColorPhonicPicture, ATapSaysTheWordAndMakesOneOfThreeMotionsWithThePictureLockedOnePointFiveSeconds) {
    std::map<std::string, int> seen;
    for (std::uint64_t seed = 1; seed <= 18; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ChosenColor s(0, seed);
        SceneObject& slot = s.Slot(1);
        const Vec3 rest = slot.Position();
        s.Press(kSlots[1]);
        const long tap = s.host.Frame();
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"cherry"});
        const Tweener& tweens = s.engine.Tweens();
        std::string motion;
        if (tweens.IsRunning(slot, TweenKind::ShakeScale)) motion += "scale shake";
        if (tweens.IsRunning(slot, TweenKind::ShakePosition)) motion += "position shake";
        if (!s.Motion(1).halt) motion += "wave";
        ASSERT_TRUE(motion == "scale shake" || motion == "position shake" || motion == "wave") << motion;
        ++seen[motion];

        EXPECT_FALSE(s.SlotEnabled(1));
        EXPECT_TRUE(s.SlotEnabled(0) && s.SlotEnabled(2)) << "the other pictures stay tappable";
        EXPECT_TRUE(s.Object("Colors/3").GetComponent<Button>()->enabled) << "the lesson is not locked";
        s.Press(kSlots[1]);
        EXPECT_TRUE(s.SoundsThisFrame().empty()) << "a second tap within the run does nothing";

        s.RunTo(tap + 60);
        if (motion != "wave") EXPECT_EQ(tweens.Running(), 0u) << "a shake ends after 1 s";
        else EXPECT_FALSE(s.Motion(1).halt) << "the wave runs on";
        s.RunTo(tap + 89);
        EXPECT_FALSE(s.SlotEnabled(1));
        s.RunTo(tap + 90);
        EXPECT_TRUE(s.SlotEnabled(1));
        s.RunTo(tap + 91);
        EXPECT_TRUE(s.Motion(1).halt) << "the motion was asked to stop";
        s.RunTo(tap + 200);  // a wave takes 1.5 s to turn back upright
        EXPECT_NEAR(slot.Position().x, rest.x, 0.01f);
        EXPECT_NEAR(slot.Position().y, rest.y, 0.01f);
        EXPECT_NEAR(slot.LocalScale().x, 1, 0.01f);
        EXPECT_TRUE(Upright(slot.Rotation()));
        EXPECT_EQ(s.SoundsHeard(), std::vector<std::string>{"cherry"});
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ColorPhonicPicture, APictureWithoutAClipIsSilentButStillMovesAndLocks) {
    ChosenColor s(9);
    ASSERT_EQ(s.SlotImage(2).sprite->name, "spider");
    s.Press(kSlots[2]);
    const long tap = s.host.Frame();
    EXPECT_TRUE(s.SoundsHeard().empty());
    const Tweener& tweens = s.engine.Tweens();
    EXPECT_TRUE(!s.Motion(2).halt || tweens.IsRunning(s.Slot(2), TweenKind::ShakeScale) ||
                tweens.IsRunning(s.Slot(2), TweenKind::ShakePosition));
    s.RunTo(tap + 89);
    EXPECT_FALSE(s.SlotEnabled(2));
    s.RunTo(tap + 90);
    EXPECT_TRUE(s.SlotEnabled(2));
}

// The lesson's unlock and the picture's own unlock switch one button: whichever comes last decides.
TEST(ColorPhonicPicture, TheLessonsUnlockReenablesAPictureWhoseRunStillWaits) {
    ChosenColor s;
    s.Press(kSlots[0]);
    const long first = s.host.Frame();
    s.Press("ColorImage");  // locks everything for 1 s
    EXPECT_FALSE(s.Unlocked());
    s.RunTo(first + 61);
    EXPECT_TRUE(s.SlotEnabled(0)) << "unlocked by the lesson while its run still waits";
    s.Press(kSlots[0]);
    const long second = s.host.Frame();
    EXPECT_EQ(s.SoundsHeard(), (std::vector<std::string>{"apple", "0", "apple"}));
    EXPECT_FALSE(s.SlotEnabled(0));
    s.RunTo(first + 90);
    EXPECT_TRUE(s.SlotEnabled(0)) << "the first run's end enables it during the second";
    s.RunTo(second + 89);
    s.Press(kSlots[0]);
    EXPECT_EQ(s.SoundsHeard().size(), 4u) << "a tap in between starts a third run";
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

TEST(ColorPhonicPicture, ResetDuringAShakeStopsItWhereItIsAndSendsTheParentBackAndAway) {
    ChosenColor s;
    SceneObject& slot = s.Slot(1);
    SceneObject& holder = *slot.Parent();
    const Vec3 firstFrame = slot.GetComponent<PhonicController_Colors>()->restPosition;
    EXPECT_EQ(firstFrame, slot.Position());
    TweenRequest(s.engine.Tweens(), slot).ShakePosition({0.2f, 0.2f, 0.2f}).Over(1).Start();
    s.Motion(1).StartWaveAnimation();
    s.RunTo(s.host.Frame() + 20);
    const Vec3 shaken = slot.LocalPosition();
    EXPECT_FALSE(Upright(slot.Rotation()));

    slot.GetComponent<PhonicController_Colors>()->ResetPhonic();
    EXPECT_FALSE(s.engine.Tweens().IsRunning(slot, TweenKind::ShakePosition));
    EXPECT_EQ(slot.LocalPosition(), shaken) << "stopped where it stood";
    EXPECT_TRUE(Upright(slot.Rotation()));
    const long reset = s.host.Frame();
    s.RunTo(reset + 1);
    EXPECT_TRUE(s.Motion(1).halt) << "the wave was asked to stop";
    s.RunTo(reset + 30);
    EXPECT_EQ(holder.Position(), firstFrame);
    EXPECT_EQ(holder.LocalScale(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(s.engine.Tweens().IsRunning(holder, TweenKind::Move) ||
                 s.engine.Tweens().IsRunning(holder, TweenKind::Scale));
    EXPECT_TRUE(Upright(slot.Rotation()));
}

// The shapes lesson's twin behaves the same but searches its own table.
TEST(ColorPhonicPicture, TheShapeTwinSearchesItsOwnClipTable) {
    ChosenColor s;
    PhonicController_Shapes::ShapePhonicClips = Array<const SoundClip*>{s.assets.AddClip("shape-words/cherry")};
    SceneObject& slot = s.Slot(1);
    auto& twin = slot.AddComponent<PhonicController_Shapes>();  // beside the colour one, which stays idle
    s.RunTo(s.host.Frame() + 1);  // its first frame finds the click player
    twin.PhonicAnimation();
    std::vector<std::string> heard;
    for (const auto& e : s.host.EventsOf("sound")) heard.push_back(e.id);
    EXPECT_EQ(heard, std::vector<std::string>{"shape-words/cherry"});
    EXPECT_FALSE(s.SlotEnabled(1));
    s.RunTo(s.host.Frame() + 89);
    EXPECT_FALSE(s.SlotEnabled(1));
    s.RunTo(s.host.Frame() + 1);
    EXPECT_TRUE(s.SlotEnabled(1));
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

}  // namespace
}  // namespace sprout::test
