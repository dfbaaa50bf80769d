// The counting board frame by frame: what a pick lays out, the scale rules, the random kind, a fresh
// board on every pick, the prompt and broken layouts. 60 frames per second.
#include <gtest/gtest.h>

#include <set>

#include "tests/counting/CountingScreen.h"

namespace sprout::test {
namespace {

Vec3 Uniform(float s) { return {s, s, s}; }

// Button names count from zero, so "2" lays out three objects.
TEST(CountingBoard, APickLaysOutThatManyCopiesUprightAtTheTopLevelAtTheMarkers) {
    CountingScreen s;
    EXPECT_EQ(s.CopiesAlive(), 0u) << "the board is empty until a number is picked";
    EXPECT_TRUE(s.Prompt().ActiveSelf());

    s.Pick("2");
    EXPECT_EQ(s.engine.Log().Lines(), std::vector<std::string>{"2"});
    EXPECT_FALSE(s.Prompt().ActiveSelf());
    ASSERT_EQ(s.Board().size(), 3u);
    const Sprite* star = Contreller_Counting::CountImages.at(0);
    for (int i = 0; i < 3; ++i) {
        const SceneObject& copy = *s.Board().at(i);
        EXPECT_EQ(copy.Parent(), &s.engine.ScreenRoot()) << i;
        EXPECT_EQ(copy.Position(), CountingScreen::MarkerPlace(i)) << i;
        EXPECT_EQ(copy.Rotation(), Identity()) << "the template is turned, its copies are not";
        EXPECT_EQ(copy.Require<SpriteRenderer>().sprite, star);
        // The box stays 1.2 by 0.8 although this board is scaled by 1.5, because the object's own
        // scale already enlarges it for taps.
        EXPECT_EQ(copy.Require<TapBox>().size, (Vec2{1.2f, 0.8f})) << "the kind's bounds, not scaled";
        EXPECT_EQ(copy.Tag(), "Untagged");
        EXPECT_FALSE(copy.Child(0).ActiveSelf()) << "numerals wait for the tap";
    }
    // The fixture fills only the controller's CountNumbers, so the numerals reach ObjectCounter
    // through the controller.
    EXPECT_EQ(ObjectCounter::CountImages.size(), 10u);
    EXPECT_EQ(ObjectCounter::CountImages.at(9)->name, "10");
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

struct ScaleCase {
    const char* button;
    const char* kind;
    float scale;
    float numeral;
};

TEST(CountingBoard, TheScaleFollowsTheCountUnlessTheKindHasASizeOfItsOwn) {
    const float t = kTemplateScale, tn = kTemplateNumeralScale;
    // With "star", boards of up to four objects get 1.5, five to seven get 1.2, and eight to ten
    // keep the template's scale; buttons "3" and "4", then "6" and "7", stand on either side of
    // the limits. The named kinds keep one scale whatever the count, some with a numeral size too.
    // "Duck" with a capital falls back to the count rule, so names are matched by case.
    const ScaleCase cases[] = {
        {"0", "star", 1.5f, tn},      {"3", "star", 1.5f, tn},     {"4", "star", 1.2f, tn},
        {"6", "star", 1.2f, tn},      {"7", "star", t, tn},        {"9", "star", t, tn},
        {"9", "duck", 1.5f, tn},      {"7", "nose", 1.5f, tn},     {"4", "ear", 1.5f, tn},
        {"0", "bear", 1.5f, tn},      {"0", "elephant", 1.2f, 0.9f}, {"4", "fish", 1.2f, 0.9f},
        {"9", "mango", 1.2f, 0.9f},   {"9", "ball", 1.1f, 1},      {"0", "apple", 1.1f, 1},
        {"5", "mouse", 1.1f, 1},      {"9", "Duck", t, tn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.kind);
        CountingScreen s({c.kind});
        s.Pick(c.button);
        ASSERT_EQ(s.Board().size(), static_cast<size_t>(std::stoi(c.button) + 1));
        for (const ObjectRef& copy : s.Board()) {
            EXPECT_EQ(copy->LocalScale(), Uniform(c.scale));
            EXPECT_EQ(copy->Child(0).LocalScale(), Uniform(c.numeral));
        }
    }
}

// The seed is fixed, so the draws repeat from run to run. With three equally likely kinds, 30
// picks would miss a given one about five times in a million, so a kind missing from the set
// points to the drawing rather than to bad luck.
TEST(CountingBoard, EveryPickDrawsOneKindForTheWholeBoardFromAllKinds) {
    CountingScreen s({"star", "car", "ball"});
    std::set<std::string> drawn;
    for (int pick = 0; pick < 30; ++pick) {
        s.Pick("9");
        const Sprite* kind = s.Board().at(0)->Require<SpriteRenderer>().sprite;
        for (const ObjectRef& copy : s.Board()) EXPECT_EQ(copy->Require<SpriteRenderer>().sprite, kind);
        drawn.insert(kind->name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"ball", "car", "star"}));
}

TEST(CountingBoard, ANewPickReplacesTheBoardAndCountsFromOneAgainWithThePromptGoneForGood) {
    // One second pick repeats the same layout and the other changes its size, so neither case may
    // reuse old objects.
    for (const char* second : {"2", "4"}) {
        SCOPED_TRACE(second);
        CountingScreen s;
        s.Pick("2");
        // Board() refers to the controller's live array, which the next pick refills, so the old
        // references are copied out first.
        const std::vector<ObjectRef> first(s.Board().begin(), s.Board().end());
        s.Tap(0);
        s.Tap(1);
        ASSERT_EQ(ObjectCounter::CountIndex, 2);

        s.Pick(second);
        EXPECT_EQ(ObjectCounter::CountIndex, 0);
        EXPECT_EQ(s.Board().size(), static_cast<size_t>(std::stoi(second) + 1));
        for (const ObjectRef& old : first) EXPECT_FALSE(old.Alive()) << "destroyed at the end of the pick's frame";
        EXPECT_EQ(s.CopiesAlive(), s.Board().size());
        EXPECT_FALSE(s.Prompt().ActiveSelf());

        // Object 1 was counted second on the old board. Getting "1" now shows that both the count
        // and the tags start afresh.
        s.Tap(1);
        EXPECT_EQ(s.Board().at(1)->Tag(), "1");
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"1"});
        EXPECT_FALSE(s.Prompt().ActiveSelf()) << "never back while the screen lives";
    }
}

// Objects gone before the pick (the screen took them) are skipped, not a fault.
TEST(CountingBoard, APickSkipsObjectsAlreadyGone) {
    CountingScreen s;
    s.Pick("1");
    s.engine.Destroy(*s.Board().at(0));
    // The frame lets the destruction take effect, so the next pick meets a dead reference in its
    // old board.
    s.RunFrames(1);
    s.Pick("0");
    EXPECT_EQ(s.Board().size(), 1u);
    EXPECT_EQ(s.CopiesAlive(), 1u);
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

// A broken layout ends the pick where it breaks: the old board is gone, the prompt too, and nothing
// new is laid out.
TEST(CountingBoard, AButtonThatNamesNoLayoutEndsThePickAfterClearingTheBoard) {
    // One name is no number, and the other two fall just outside the buttons' range of 0 to 9.
    for (const char* name : {"seven", "10", "-1"}) {
        SCOPED_TRACE(name);
        CountingScreen s;
        s.Pick("3");
        // Raises the count to 1, so that the zero expected after the broken pick proves a reset.
        s.Tap(0);
        // Pick finds its button by path, so the new name serves both to reach the button and as
        // the number it asks for.
        s.engine.ScreenRoot().FindPath("Numbers/5")->SetName(name);
        s.Pick(name);
        EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
        EXPECT_EQ(ObjectCounter::CountIndex, 0);
        EXPECT_TRUE(s.Board().empty());
        EXPECT_EQ(s.CopiesAlive(), 0u);
        s.Pick("0");
        EXPECT_EQ(s.CopiesAlive(), 1u) << "the screen goes on";
    }
}

// The clips started since frame `from`, with their times from it.
std::vector<std::pair<double, std::string>> SoundsSince(const CountingScreen& s, long from) {
    std::vector<std::pair<double, std::string>> out;
    // Times are made relative by taking off the start of frame `from`: at 60 fps a clip at 1.0 s,
    // seen from frame 30, is listed at 0.5 s.
    for (const auto& e : s.host.EventsOf("sound"))
        if (e.frame >= from)
            out.emplace_back(e.t - static_cast<double>(from) / s.host.Fps(), e.clip);
    return out;
}

TEST(CountingBoard, TheScreenSpeaksItsPromptWhenItOpens) {
    for (int fps : {60, 24}) {
        // The constructor has already run the opening frame, so the prompt is among the sounds of
        // the frame last run.
        CountingScreen s({"star"}, 1, fps);
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"tap-a-number"}) << fps << " fps";
    }
}

// The last object counted: its number is heard whole, then the cheer, with every object bouncing up
// and back to its size; a board not yet counted through stays quiet.
TEST(CountingBoard, TheLastCountIsFollowedByTheCheerAndABounceOfEveryObject) {
    // The slower rate shows that the waits are measured in seconds and not in frames.
    for (int fps : {60, 24}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        CountingScreen s({"star"}, 1, fps);
        s.Pick("2");
        // Read before any tap, while nothing is bouncing, as the size to come back to.
        const float rest = s.Board().at(0)->LocalScale().x;
        s.Tap(2);
        s.Tap(0);
        // Two seconds is well past the 0.5 s a number lasts, so a cheer started too early would
        // have been heard by now.
        s.RunFrames(2 * fps);
        // Counting from frame 1 leaves out the prompt, which plays in the opening frame.
        EXPECT_EQ(SoundsSince(s, 1).size(), 2u) << "two of three counted: no cheer";
        s.Tap(1);
        const long last = s.host.Frame();
        // Just over 0.75 s: 46 frames at 60 fps, 19 at 24 fps. That is the number's half second
        // and then about a quarter second of bounce, when the objects are clearly enlarged.
        s.RunFrames(fps / 2 + fps / 4 + 1);
        const auto sounds = SoundsSince(s, last);
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0], (std::pair<double, std::string>{0, "3"}));
        EXPECT_EQ(sounds[1].second, "cheer");
        // The cheer can only start on a frame, so it may be off by one frame's length; the tiny
        // extra absorbs rounding.
        EXPECT_NEAR(sounds[1].first, 0.5, 1.0 / fps + 1e-9) << "when the number's 0.5 s are over";
        for (int i = 0; i < 3; ++i) EXPECT_GT(s.Board().at(i)->LocalScale().x, rest * 1.2f) << "object " << i;
        // One more second lets the bounce finish, and the size must return to rest without
        // drifting.
        s.RunFrames(fps);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.Board().at(i)->LocalScale().x, rest, 1e-4f) << "object " << i;
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

// A board of one is counted through by a single tap. Ten frames later, about 0.17 s, its number is
// still playing and the cheer is pending when the new pick comes; two further seconds would reveal
// a cheer that survived.
TEST(CountingBoard, ANewPickBeforeTheCheerEndsIt) {
    CountingScreen s;
    s.Pick("0");
    s.Tap(0);
    s.RunFrames(10);
    s.Pick("1");
    s.RunFrames(120);
    for (const auto& [t, clip] : SoundsSince(s, 1)) EXPECT_NE(clip, "cheer") << "at " << t;
}

}  // namespace
}  // namespace sprout::test
