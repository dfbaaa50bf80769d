// The alphabet lesson's phonic pictures: the word, the lock of the letter row and the return to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/lessons/AlphabetScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

// The screen after its opening, with the letter `button` chosen and its pictures laid out.
struct ChosenLetter : AlphabetScreen {
    explicit ChosenLetter(const std::string& button = "0") {
        RunTo(150);
        if (button != "0") Press("Letters/" + button);
        RunTo(300);
        host.ClearEvents();
    }
};

TEST(PhonicPicture, ATapSaysTheWordAndLocksTheLettersForOnePointTwoSeconds) {
    ChosenLetter s;
    s.Press("PhonicObject_1");
    const long tap = s.host.Frame();
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"ant"});
    EXPECT_FALSE(s.LettersEnabled());
    EXPECT_FALSE(s.PictureEnabled(0));
    EXPECT_TRUE(s.PictureEnabled(1)) << "the other pictures stay tappable";

    s.Press("PhonicObject_1");
    EXPECT_TRUE(s.SoundsThisFrame().empty()) << "a second tap within the run does nothing";

    s.RunTo(tap + 71);
    EXPECT_FALSE(s.LettersEnabled());
    s.RunTo(tap + 72);
    EXPECT_TRUE(s.LettersEnabled());
    EXPECT_TRUE(s.PictureEnabled(0));
    s.RunTo(tap + 73);
    EXPECT_TRUE(s.Motion(0).halt) << "the motion was asked to stop";
    EXPECT_EQ(s.SoundsHeard(), std::vector<std::string>{"ant"});
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

// Each tap draws one of four motions; whichever it was, the picture comes back to rest.
TEST(PhonicPicture, ATapPlaysOneOfFourMotionsAndThePictureComesBackToRest) {
    std::map<std::string, int> seen;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        AlphabetScreen s({1280, 800}, seed);
        s.RunTo(300);
        SceneObject& picture = s.Picture(1);
        const Vec3 rest = picture.Position();
        s.Press("CenterPhonic");
        const long tap = s.host.Frame();
        const Tweener& tweens = s.engine.Tweens();
        std::vector<std::string> motions;
        if (tweens.IsRunning(picture, TweenKind::ShakeScale)) motions.push_back("scale shake");
        if (tweens.IsRunning(picture, TweenKind::ShakePosition)) motions.push_back("position shake");
        if (!s.Motion(1).halt) motions.push_back(Upright(picture.Rotation()) ? "hop" : "wave");
        ASSERT_EQ(motions.size(), 1u);
        ++seen[motions[0]];

        s.RunTo(tap + 73);
        EXPECT_TRUE(s.Motion(1).halt);
        s.RunTo(tap + 240);  // a wave takes 1.5 s to turn back after the stop
        ExpectNear(picture.Position(), rest, motions[0] + ": position");
        ExpectNear(picture.LocalScale(), {1, 1, 1}, motions[0] + ": scale");
        EXPECT_TRUE(Upright(picture.Rotation())) << motions[0];
        EXPECT_EQ(s.engine.Tweens().Running(), 0u) << motions[0];
    }
    EXPECT_EQ(seen.size(), 4u);
}

// Clips are matched to the sprite's name exactly, and of several the last in the pool is heard.
TEST(PhonicPicture, TheWordIsTheLastClipOfThePoolNamedExactlyLikeTheSprite) {
    struct Case {
        const char* button;
        const char* picture;
        std::vector<std::string> heard;  // clip ids in order
    } cases[] = {
        {"0", "CenterPhonic", {"words/apple", "words2/apple"}},
        {"1", "CenterPhonic", {}},    // the pool has "Ball", not "ball"
        {"25", "PhonicObject_3", {}},  // no clip for "zoo"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        ChosenLetter s(c.button);
        s.Press(c.picture);
        const long tap = s.host.Frame();
        std::vector<std::string> heard;
        for (const auto& e : s.host.EventsOf("sound")) heard.push_back(e.id);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(s.LettersEnabled()) << "a silent picture locks the letters all the same";
        s.RunTo(tap + 71);
        EXPECT_FALSE(s.LettersEnabled());
        s.RunTo(tap + 72);
        EXPECT_TRUE(s.LettersEnabled());
    }
}

TEST(PhonicPicture, OverlappingTapsUnlockTheLettersWhenTheFirstRunEnds) {
    ChosenLetter s;
    s.Press("PhonicObject_1");
    const long first = s.host.Frame();
    s.RunTo(first + 29);
    s.Press("CenterPhonic");  // half a second later
    EXPECT_EQ(s.SoundsHeard(), (std::vector<std::string>{"ant", "apple", "apple"}));
    s.RunTo(first + 72);
    EXPECT_TRUE(s.LettersEnabled()) << "the first run's unlock";
    EXPECT_TRUE(s.PictureEnabled(0));
    EXPECT_FALSE(s.PictureEnabled(1)) << "the second picture still runs";
    s.RunTo(first + 101);
    EXPECT_FALSE(s.PictureEnabled(1));
    s.RunTo(first + 102);
    EXPECT_TRUE(s.PictureEnabled(1));
}

TEST(PhonicPicture, ARunEndsWithThePictureSpringingBackToItsOwnScale) {
    AlphabetScreen s;
    s.engine.AddScreen("Alphabets", [&s](SceneObject& root) {
        s.Build(root);
        root.FindPath("CenterPhonic")->SetLocalScale({1.25f, 1.25f, 1});
    });
    s.RunTo(300);
    s.Press("CenterPhonic");
    const long tap = s.host.Frame();
    s.Picture(1).SetLocalScale({0.5f, 0.5f, 0.5f});  // as a motion may leave it
    s.RunTo(tap + 72);
    EXPECT_TRUE(s.engine.Tweens().IsRunning(s.Picture(1), TweenKind::Scale));
    s.RunTo(tap + 101);
    EXPECT_NE(s.Picture(1).LocalScale(), (Vec3{1.25f, 1.25f, 1}));
    s.RunTo(tap + 102);
    EXPECT_EQ(s.Picture(1).LocalScale(), (Vec3{1.25f, 1.25f, 1}));
}

TEST(PhonicPicture, AControllerObjectWithoutTheAlphabetControllerEndsTheRunAtOnce) {
    ChosenLetter s;
    s.Picture(0).GetComponent<PhonicController>()->AlphabetController = s.Object("ColorText").Ref();
    s.Press("PhonicObject_1");
    EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
    EXPECT_TRUE(s.SoundsHeard().empty());
    EXPECT_TRUE(s.PictureEnabled(0)) << "nothing after the failing step happened";
    EXPECT_TRUE(s.LettersEnabled());
}

}  // namespace
}  // namespace sprout::test
