// The numbers lesson frame by frame: the opening, number choices, the large number, the return of
// swapped pictures to their homes and broken layouts. Frame n runs at n / 60 s; the opening and the
// number taps run at 30 frames a second too.
#include <gtest/gtest.h>

#include "tests/lessons/NumbersScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

const std::vector<std::string> kThreePops{"phonic", "phonic", "phonic"};

TEST(NumbersLesson, OpeningShowsOneThenItsPicturesAtOnceThenSpeaksTheCentrePicture) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        NumbersScreen s(1, "Numbers", fps);
        s.RunTo(0);
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"1"});
        EXPECT_EQ(s.host.EventsOf("sound")[0].player, "AudioObject");
        EXPECT_EQ(s.NumberSprite(), Controller_Numbers::NumberSprites.at(0));
        EXPECT_EQ(s.Word().content, "One");
        EXPECT_EQ(s.Object("NumberImage").LocalScale(), kZero) << "the number pops in";
        EXPECT_EQ(s.Object("ObjectText").LocalScale(), kZero) << "so does its word";
        EXPECT_TRUE(s.ButtonsEnabled()) << "the opening locks nothing";

        s.RunTo(s.FrameAt(0.8) - 1);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.PictureImage(i).enabled) << i;
        EXPECT_FALSE(s.NameText().enabled);
        s.RunTo(s.FrameAt(0.8));  // 0.8 s: the three pictures and the name text in one frame, one pop sound
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(s.PictureImage(i).enabled) << i;
            EXPECT_EQ(s.PictureImage(i).sprite, Controller_Numbers::PhonicSpritesNumbers.at(0).at(i)) << i;
            EXPECT_EQ(s.Picture(i).LocalScale(), kZero) << i;
        }
        EXPECT_EQ(s.SoundsThisFrame(), kThreePops) << "three starts of one clip in one frame: heard once";
        EXPECT_TRUE(s.NameText().enabled);
        EXPECT_EQ(s.NameText().content, "one suns") << "the controller writes the word as it is spelled";
        s.RunTo(s.FrameAt(0.8) + 1);
        EXPECT_EQ(s.NameText().content, "One suns") << "the pictures rewrite it capitalised every frame";

        s.RunTo(s.FrameAt(1.3));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Picture(i).LocalScale(), kHomeScales[i]) << "grown back, " << i;
        s.RunTo(s.FrameAt(1.5) - 1);
        EXPECT_EQ(s.SoundsHeard().size(), 4u);
        s.RunTo(s.FrameAt(1.5));  // 1.5 s
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"one suns"});
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

TEST(NumbersLesson, ANumberTapShowsItsWordAndPicturesAndUnlocksWithTheCentreWord) {
    struct Case {
        const char* button;
        int index;
        const char* word;
        std::vector<std::string> centre;  // the clips started for the centre picture's word
    } cases[] = {
        {"9", 9, "Ten", {"ten suns"}},              // the last number: nothing wraps
        {"1", 1, "Two", {"two suns", "two suns"}},  // two clips of one name: the last started is heard
        {"2", 2, "Three", {}},                      // "Three suns" in the pool is not "three suns"
    };
    for (int fps : {60, 30}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(fps) + " fps");
            NumbersScreen s(1, "Numbers", fps);
            s.RunToTime(2.5);
            s.Press("Numbers/" + std::string(c.button));
            const long tap = s.host.Frame();
            EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{std::to_string(c.index + 1)});
            EXPECT_EQ(s.NumberSprite(), Controller_Numbers::NumberSprites.at(c.index));
            EXPECT_EQ(s.NumberSprite()->name, std::to_string(c.index + 1));
            EXPECT_EQ(s.Word().content, c.word);
            EXPECT_FALSE(s.ButtonsEnabled());
            EXPECT_FALSE(s.Object("PhonicText").ActiveSelf());
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.Picture(i).ActiveSelf()) << i;

            s.RunTo(tap + s.FrameAt(0.8) - 1);
            EXPECT_FALSE(s.Picture(1).ActiveSelf());
            s.RunTo(tap + s.FrameAt(0.8));
            EXPECT_EQ(s.SoundsThisFrame(), kThreePops);
            EXPECT_TRUE(s.Object("PhonicText").ActiveSelf());
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(s.Picture(i).ActiveSelf()) << i;
                EXPECT_EQ(s.PictureImage(i).sprite, Controller_Numbers::PhonicSpritesNumbers.at(c.index).at(i)) << i;
            }
            EXPECT_EQ(s.NameText().content, NumberWordsOf(c.index + 1)[1]);

            s.RunTo(tap + s.FrameAt(1.5) - 1);
            EXPECT_FALSE(s.ButtonsEnabled());
            s.RunTo(tap + s.FrameAt(1.5));
            EXPECT_TRUE(s.ButtonsEnabled());
            EXPECT_EQ(s.SoundsThisFrame(), c.centre);
            if (c.centre.size() == 2) {
                EXPECT_EQ(s.host.EventsOf("sound").back().id, "words2/two suns");
            }

            s.host.ClearEvents();
            s.Press("NumberImage");
            EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{std::to_string(c.index + 1)})
                << "the large number speaks the number on show";
            EXPECT_TRUE(s.engine.Log().Faults().empty());
        }
    }
}

// Taps a second apart, each after the last pop-in and shake have ended: a request identical to a
// running tween is dropped, so quicker taps only speak again.
TEST(NumbersLesson, TheLargeNumberTappedRepeatedlyIsNeverLockedAndShakesEachTime) {
    int scaleShakes = 0, positionShakes = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        NumbersScreen s(seed);
        s.RunTo(150);
        s.Press("Numbers/4");
        s.RunTo(300);
        s.host.ClearEvents();
        SceneObject& number = s.Object("NumberImage");
        for (int tap = 0; tap < 3; ++tap) {
            s.Press(number);
            EXPECT_TRUE(s.ButtonsEnabled());
            EXPECT_EQ(s.Object("ObjectText").LocalScale(), kZero) << "the word pops in again";
            const bool scale = s.engine.Tweens().IsRunning(number, TweenKind::ShakeScale);
            const bool position = s.engine.Tweens().IsRunning(number, TweenKind::ShakePosition);
            EXPECT_TRUE(scale || position);
            scaleShakes += scale;
            positionShakes += position;
            s.RunTo(s.host.Frame() + 60);
        }
        s.Press(number);
        s.Press(number);  // at once: spoken again all the same
        EXPECT_EQ(s.SoundsHeard(), std::vector<std::string>(5, "5"));
        EXPECT_TRUE(s.ButtonsEnabled());
        s.RunTo(s.host.Frame() + 60);
        EXPECT_EQ(s.engine.Tweens().Running(), 0u);
        EXPECT_EQ(number.LocalScale(), (Vec3{1, 1, 1}));
    }
    EXPECT_GT(scaleShakes, 0);
    EXPECT_GT(positionShakes, 0);
}

// A swap moves, scales and renames pictures; any number choice, the same one included, undoes it.
TEST(NumbersLesson, ANumberChoiceAfterASwapPutsEveryPictureBackHome) {
    NumbersScreen s;
    s.RunTo(150);
    s.Press("PhonicObject_3");
    s.RunTo(s.host.Frame() + 60);
    ASSERT_EQ(s.Picture(2).Name(), "CenterPhonic");
    s.Picture(0).SetLocalRotation(Quat{0, 0, 0.3826834f, 0.9238795f});  // as a turn would leave it

    s.Press("Numbers/0");  // one again, as on show
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SceneObject& picture = s.Picture(i);
        EXPECT_EQ(picture.Name(), kHomeNames[i]);
        EXPECT_FALSE(picture.ActiveSelf());
        EXPECT_EQ(picture.Position(), kHomePlaces[i]);
        EXPECT_EQ(picture.LocalScale(), kHomeScales[i]);
        EXPECT_EQ(picture.LocalRotation(), Identity());
        EXPECT_FALSE(s.engine.Tweens().IsRunning(picture, TweenKind::Move));
    }
    const long tap = s.host.Frame();
    s.RunTo(tap + 49);
    EXPECT_EQ(s.NameText().content, "One suns") << "the home centre's word";
    s.RunTo(tap + 78);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Picture(i).LocalScale(), kHomeScales[i]) << "popped in at home, " << i;
    s.RunTo(tap + 90);
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"one suns"});
}

// A broken layout ends the running step; what was done stays and the screen runs on.
TEST(NumbersLesson, AButtonNamedOtherThanByANumberClearsTheStageAndStops) {
    NumbersScreen s;
    s.RunTo(150);
    s.Object("Numbers/2").SetName("three");
    s.Press("Numbers/three");
    EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
    EXPECT_FALSE(s.Picture(0).ActiveSelf());
    EXPECT_EQ(s.NumberSprite(), Controller_Numbers::NumberSprites.at(0)) << "the number on show stays";
    EXPECT_TRUE(s.ButtonsEnabled()) << "the faulted choice gave the buttons back";
    s.RunTo(400);
    EXPECT_FALSE(s.Picture(0).ActiveSelf());
}

}  // namespace
}  // namespace sprout::test
