// The swapping phonic pictures on the numbers screen: a side picture changes places, scales and names
// with the centre one, the centre picture shakes in place, the name text follows the centre.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/lessons/NumbersScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

constexpr Vec3 kSide{1, 1, 1}, kCentre{1.4f, 1.4f, 1.4f};

// The screen after its opening, with the number `button` chosen and its pictures laid out.
struct ChosenNumber : NumbersScreen {
    explicit ChosenNumber(const std::string& button = "0", std::uint64_t seed = 1) : NumbersScreen(seed) {
        RunTo(150);
        if (button != "0") Press("Numbers/" + button);
        RunTo(300);
        host.ClearEvents();
    }
};

TEST(NumberSwap, ASidePictureSpeaksAndChangesPlacesScalesAndNamesWithTheCentre) {
    ChosenNumber s;
    s.Press("PhonicObject_1");
    long tap = s.host.Frame();
    EXPECT_EQ(s.engine.Log().Lines(), std::vector<std::string>{"Called"});
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"one cats"});
    EXPECT_FALSE(s.ButtonsEnabled()) << "pictures and numbers locked";
    EXPECT_EQ(s.Picture(0).Name(), "CenterPhonic");
    EXPECT_EQ(s.Picture(1).Name(), "PhonicObject_1");
    EXPECT_EQ(s.Object("PhonicText").LocalScale(), (Vec3{0, 0, 0})) << "the name text pops in";
    s.RunTo(tap + 1);
    EXPECT_EQ(s.NameText().content, "One cats") << "the text follows the new centre";

    s.RunTo(tap + 15);
    EXPECT_NE(s.Picture(0).Position(), kHomePlaces[0]) << "on its way";
    s.RunTo(tap + 30);  // 0.5 s
    ExpectNear(s.Picture(0).Position(), kHomePlaces[1], "the tapped picture in the centre");
    ExpectNear(s.Picture(0).LocalScale(), kCentre, "grown to the centre's scale");
    ExpectNear(s.Picture(1).Position(), kHomePlaces[0], "the former centre in the tapped picture's place");
    ExpectNear(s.Picture(1).LocalScale(), kSide, "at a side's scale");
    s.RunTo(tap + 59);
    EXPECT_FALSE(s.ButtonsEnabled());
    s.RunTo(tap + 60);
    EXPECT_TRUE(s.ButtonsEnabled()) << "back after 1 s";

    // The other side picture now swaps with the picture that came into the centre.
    s.Press("PhonicObject_3");
    tap = s.host.Frame();
    EXPECT_EQ(s.Picture(2).Name(), "CenterPhonic");
    EXPECT_EQ(s.Picture(0).Name(), "PhonicObject_3");
    EXPECT_EQ(s.Picture(1).Name(), "PhonicObject_1");
    s.RunTo(tap + 30);
    ExpectNear(s.Picture(2).Position(), kHomePlaces[1], "right picture in the centre");
    ExpectNear(s.Picture(0).Position(), kHomePlaces[2], "left picture on the right");
    EXPECT_EQ(s.NameText().content, "One hats");
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

TEST(NumberSwap, TheCentrePictureShakesInPlaceAndKeepsItsNameAndScale) {
    int scaleShakes = 0, positionShakes = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ChosenNumber s("0", seed);
        SceneObject& centre = s.Picture(1);
        centre.SetLocalScale({1.2f, 1.2f, 1.2f});  // neither of the two requested scales
        s.Press(centre);
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"one suns"});
        const bool scale = s.engine.Tweens().IsRunning(centre, TweenKind::ShakeScale);
        const bool position = s.engine.Tweens().IsRunning(centre, TweenKind::ShakePosition);
        EXPECT_NE(scale, position) << "one shake";
        scaleShakes += scale;
        positionShakes += position;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Picture(i).Name(), kHomeNames[i]) << i;
        s.RunTo(s.host.Frame() + 60);  // the shake has died away
        ExpectNear(centre.Position(), kHomePlaces[1], "in place");
        ExpectNear(centre.LocalScale(), kCentre, "the later scale request ran");
        EXPECT_TRUE(s.ButtonsEnabled());
    }
    EXPECT_GT(scaleShakes, 0);
    EXPECT_GT(positionShakes, 0);
}

TEST(NumberSwap, ASidePictureTappedTwiceIsTheCentreTheSecondTime) {
    ChosenNumber s;
    s.Press("PhonicObject_3");
    s.RunTo(s.host.Frame() + 60);
    s.Press(s.Picture(2));
    const Tweener& tweens = s.engine.Tweens();
    EXPECT_TRUE(tweens.IsRunning(s.Picture(2), TweenKind::ShakeScale) ||
                tweens.IsRunning(s.Picture(2), TweenKind::ShakePosition));
    EXPECT_EQ(s.Picture(2).Name(), "CenterPhonic");
    EXPECT_EQ(s.Picture(1).Name(), "PhonicObject_3");
}

TEST(NumberSwap, APictureWithoutAClipSwapsInSilence) {
    ChosenNumber s("9");
    s.Press("PhonicObject_3");  // "ten hats" has no clip
    EXPECT_TRUE(s.SoundsHeard().empty());
    EXPECT_EQ(s.Picture(2).Name(), "CenterPhonic");
    s.RunTo(s.host.Frame() + 30);
    ExpectNear(s.Picture(2).Position(), kHomePlaces[1], "in the centre");
    EXPECT_EQ(s.NameText().content, "Ten hats");
}

// The name text shows the centre picture's word whatever was written into it, and is left alone
// while no active picture is the centre.
TEST(NumberSwap, TheNameTextIsRewrittenEveryFrameWhileThereIsACentrePicture) {
    ChosenNumber s;
    s.NameText().content = "something else";
    s.RunTo(s.host.Frame() + 1);
    EXPECT_EQ(s.NameText().content, "One suns");
    s.Picture(1).SetActive(false);
    s.NameText().content = "kept";
    s.RunTo(s.host.Frame() + 1);
    EXPECT_EQ(s.NameText().content, "kept");
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

}  // namespace
}  // namespace sprout::test
