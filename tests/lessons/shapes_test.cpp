// The shapes lesson frame by frame: the opening, shape choices, the random draw of the phonic
// pictures, overlapping choices, the large shape tapped and a list too short for the slots.
// Frame n runs at n / 60 s; the opening and the choices run at 30 frames a second too.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/lessons/ShapesScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

const std::vector<std::string> kPhonic{"phonic"};

// The words of `shape`'s list, sorted.
std::vector<std::string> SortedWords(int shape) {
    auto words = ShapeWordsOf(shape);
    std::sort(words.begin(), words.end());
    return words;
}

// Three different words, all from `shape`'s list.
void ExpectDrawnFrom(int shape, std::vector<std::string> shown) {
    const auto list = SortedWords(shape);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "a word drawn twice";
    EXPECT_TRUE(std::includes(list.begin(), list.end(), shown.begin(), shown.end())) << "a word of another list";
}

// The presentation that starts at frame `start` (the opening or a choice) of shape `shape`: the
// pictures at 1.0, 1.5 and 2.0 s, each with the pop sound and popping in, the lock released at
// 2.0 s by the clock and the centre word at 2.5 s.
void ExpectPresentation(ShapesScreen& s, long start, int shape) {
    for (int i = 0; i < 3; ++i) {
        const long frame = start + s.FrameAt(1.0 + 0.5 * i);
        s.RunTo(frame - 1);
        EXPECT_FALSE(s.SlotImage(i).enabled) << "slot " << i << " before its time";
        EXPECT_FALSE(s.Unlocked());
        s.RunTo(frame);
        EXPECT_TRUE(s.SlotImage(i).enabled) << "slot " << i;
        EXPECT_EQ(s.Slot(i).LocalScale(), kZero) << "slot " << i << " pops in";
        EXPECT_EQ(s.SoundsThisFrame(), kPhonic);
    }
    EXPECT_TRUE(s.Unlocked()) << "the lock goes at 2 s, with the last picture";
    ExpectDrawnFrom(shape, s.SlotWords());
    s.RunTo(start + s.FrameAt(2.5) - 1);
    EXPECT_FALSE(s.CentreWord().enabled);
    s.RunTo(start + s.FrameAt(2.5));
    EXPECT_TRUE(s.CentreWord().enabled);
    EXPECT_EQ(s.CentreWord().content, s.SlotWords()[1]) << "the centre picture's word, as it is spelled";
    EXPECT_EQ(s.Object("ShapeText").LocalScale(), kZero) << "the centre word pops in";
}

TEST(ShapesLesson, OpeningShowsTheCircleAndItsNameAtOnceThenItsPicturesFromOneSecond) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ShapesScreen s(1, 3, fps);
        s.RunTo(0);
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"0"});
        EXPECT_EQ(s.host.EventsOf("sound")[0].player, "AudioObject");
        EXPECT_EQ(s.ShapeSprite(), Controller_Shapes::ShapeObjectSprites.at(0));
        EXPECT_EQ(s.Name().content, "Circle");
        EXPECT_EQ(s.Object("ShapeImage").LocalScale(), kZero);
        EXPECT_EQ(s.Object("ObjectText").LocalScale(), kZero);
        EXPECT_FALSE(s.Unlocked());
        s.RunToTime(0.5);
        EXPECT_EQ(s.Object("ShapeImage").LocalScale(), kOne);
        EXPECT_EQ(s.Object("ObjectText").LocalScale(), kOne);

        ExpectPresentation(s, 0, 0);
        s.RunToTime(3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Slot(i).LocalScale(), kOne) << "slot " << i;
        EXPECT_EQ(s.SoundsHeard(), (std::vector<std::string>{"0", "phonic", "phonic", "phonic"}));
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

TEST(ShapesLesson, AChoiceClearsTheStageButTheNameThenShowsThatShapeAndItsPictures) {
    struct Case {
        const char* button;
        int shape;
        const char* name;
    } cases[] = {{"1", 1, "Square"}, {"9", 9, "Hexagon"}};  // the last shape: nothing wraps
    for (int fps : {60, 30}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(fps) + " fps");
            ShapesScreen s(1, 3, fps);
            s.RunToTime(200.0 / 60);
            s.Press("ShapeButtons/" + std::string(c.button));
            const long tap = s.host.Frame();
            EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{std::to_string(c.shape)});
            EXPECT_EQ(s.ShapeSprite(), Controller_Shapes::ShapeObjectSprites.at(c.shape));
            EXPECT_TRUE(s.Name().enabled) << "the name stays on show";
            EXPECT_EQ(s.Name().content, c.name);
            EXPECT_EQ(s.Object("ShapeImage").LocalScale(), kZero);
            EXPECT_EQ(s.Object("ObjectText").LocalScale(), kZero);
            EXPECT_FALSE(s.CentreWord().enabled);
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.SlotImage(i).enabled) << "slot " << i;
            EXPECT_FALSE(s.Unlocked());

            ExpectPresentation(s, tap, c.shape);
            EXPECT_TRUE(s.engine.Log().Faults().empty());
        }
    }
}

// Seeds stand for different runs of the app.
TEST(ShapesLesson, NoPictureShowsTwiceAndPresentationsOfOneShapeDiffer) {
    std::set<std::vector<std::string>> circleArrangements, squareArrangements;
    bool circleChanged = false;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ShapesScreen s(seed);
        s.RunTo(150);
        const auto opening = s.SlotWords();
        ExpectDrawnFrom(0, opening);
        circleArrangements.insert(opening);

        s.Press("ShapeButtons/0");  // the circle again
        s.RunTo(s.host.Frame() + 150);
        ExpectDrawnFrom(0, s.SlotWords());
        circleChanged |= s.SlotWords() != opening;

        s.Press("ShapeButtons/1");  // a list exactly as long as the slots: each picture once
        s.RunTo(s.host.Frame() + 150);
        auto square = s.SlotWords();
        squareArrangements.insert(square);
        std::sort(square.begin(), square.end());
        EXPECT_EQ(square, SortedWords(1));
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
    EXPECT_TRUE(circleChanged) << "a second presentation of the circle never differed from the first";
    EXPECT_GT(circleArrangements.size(), 10u);
    EXPECT_GT(squareArrangements.size(), 1u) << "the square's three pictures always in the same slots";
}

// With five slots the opening's pictures would run on to 3.0 s, past the unlock at 2.0 s; a choice
// made then ends the opening's presentation where it is.
TEST(ShapesLesson, AChoiceWhileAnEarlierPresentationRunsEndsThatPresentation) {
    ShapesScreen s(1, 5);
    s.RunTo(120);
    ASSERT_TRUE(s.Unlocked());
    s.Press("ShapeButtons/9");  // frame 121
    s.RunTo(121 + 59);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(s.SlotImage(i).enabled) << "the opening's slot " << i << " stays cleared";
    EXPECT_FALSE(s.CentreWord().enabled) << "the opening's centre word never comes";
    EXPECT_EQ(s.SoundsHeard().back(), "9") << "no pop of the opening cuts the shape's name";
    s.RunTo(121 + 60 + 30 * 5);
    ExpectDrawnFrom(9, s.SlotWords());
    EXPECT_EQ(s.CentreWord().content, s.SlotWords()[1]);
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

TEST(ShapesLesson, ATapOnTheShapeSpeaksItShakesItAndLocksEverythingForOneSecond) {
    int scaleShakes = 0, positionShakes = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ShapesScreen s(seed);
        s.RunTo(150);
        s.Press("ShapeButtons/6");
        s.RunTo(s.host.Frame() + 150);
        const auto pictures = s.SlotWords();
        s.Press("ShapeImage");
        const long tap = s.host.Frame();
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"6"}) << "the shape on show";
        SceneObject& shape = s.Object("ShapeImage");
        const bool scale = s.engine.Tweens().IsRunning(shape, TweenKind::ShakeScale);
        const bool position = s.engine.Tweens().IsRunning(shape, TweenKind::ShakePosition);
        EXPECT_NE(scale, position) << "one shake per tap";
        scaleShakes += scale;
        positionShakes += position;
        EXPECT_EQ(s.Object("ObjectText").LocalScale(), kZero) << "the name pops in again";
        EXPECT_FALSE(s.Unlocked());

        s.RunTo(tap + 59);
        EXPECT_FALSE(s.Unlocked());
        s.RunTo(tap + 60);
        EXPECT_TRUE(s.Unlocked());
        EXPECT_EQ(s.SlotWords(), pictures) << "the pictures stay as they are";
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.SlotImage(i).enabled);
        EXPECT_TRUE(s.CentreWord().enabled);
        EXPECT_EQ(shape.LocalScale(), kOne);
        EXPECT_EQ(s.engine.Tweens().Running(), 0u) << "the shake is over";
    }
    EXPECT_GT(scaleShakes, 0);
    EXPECT_GT(positionShakes, 0);
}

// A broken catalogue ends the running step; what was done stays and the screen runs on.
TEST(ShapesLesson, AListShorterThanTheSlotsEndsThePresentationAtTheSlotWithoutAPicture) {
    ShapesScreen s;
    s.RunTo(200);
    s.Press("ShapeButtons/2");
    const long tap = s.host.Frame();
    s.RunTo(tap + 90);
    EXPECT_TRUE(s.SlotImage(1).enabled);
    EXPECT_TRUE(s.engine.Log().Faults().empty());
    s.RunTo(tap + 120);
    EXPECT_FALSE(s.SlotImage(2).enabled);
    EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
    EXPECT_TRUE(s.Unlocked()) << "the unlock comes by the clock";
    s.RunTo(tap + 200);
    EXPECT_FALSE(s.CentreWord().enabled);
    ExpectDrawnFrom(2, {s.SlotWords()[0], s.SlotWords()[1]});
}

}  // namespace
}  // namespace sprout::test
