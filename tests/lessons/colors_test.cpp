// The colours lesson frame by frame: the opening, colour choices, the fill, the names, the phonic
// pictures, the lock and a tap on the picture. 60 frames per second: frame n runs at n / 60 s.
#include <gtest/gtest.h>

#include "platform/Tween.h"
#include "tests/lessons/ColorsScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

const char* const kNames[] = {"Red", "Blue", "Green", "Brown", "Orange", "Pink", "Purple", "Yellow", "White", "Black"};

// From a colour chosen (or the screen opened) on frame `start`: the picture stays empty for 0.5 s,
// fills 0.02 a frame until full at step 50, holds for 50 frames, the name shows on the frame after
// step 100, and 0.3 s later the slots pop in one a frame with the centre name on the last; the lock
// lifts at 2 s by the clock. Leaves the screen at start + 160.
void ExpectColourTimeline(ColorsScreen& s, long start, int color) {
    const auto& phonics = Controller_Colors::PhonicSpritesColors.at(color);
    s.RunTo(start + 160);
    for (long f = start; f < start + 30; ++f) EXPECT_EQ(s.drawnFill.at(f), 0) << "frame " << f - start;
    for (int step = 1; step <= 50; ++step) EXPECT_FLOAT_EQ(s.drawnFill.at(start + 29 + step), step * 0.02f) << step;
    for (long f = start + 80; f <= start + 160; ++f) EXPECT_EQ(s.drawnFill.at(f), 1) << "frame " << f - start;
    EXPECT_EQ(s.drawnName.at(start + 129), "");
    EXPECT_EQ(s.drawnName.at(start + 130), kNames[color]) << "the plain name, no markup";

    std::vector<std::pair<long, std::string>> sounds;
    for (const auto& e : s.host.EventsOf("sound"))
        if (e.frame > start) sounds.emplace_back(e.frame - start, e.clip);
    const std::vector<std::pair<long, std::string>> pops{{147, "phonic"}, {148, "phonic"}, {149, "phonic"}};
    EXPECT_EQ(sounds, pops);
    for (int shown = 0; shown <= 3; ++shown) {
        EXPECT_EQ(s.drawnSlots.at(start + 146 + shown), shown) << "slots in order, one a frame";
        EXPECT_EQ(s.drawnCentre.at(start + 146 + shown), shown == 3 ? phonics.at(1)->name : "") << "with the last";
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.SlotImage(i).enabled) << "slot " << i;
        EXPECT_EQ(s.SlotImage(i).sprite, phonics.at(i)) << "slot " << i;
    }
    EXPECT_TRUE(s.CentreText().enabled);
    EXPECT_EQ(s.CentreText().content, phonics.at(1)->name);
    EXPECT_TRUE(s.Unlocked());
    EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
}

TEST(ColorsLesson, OpeningSpeaksRedPopsItInAndFillsItWithNothingTappableForTwoSeconds) {
    ColorsScreen s;
    s.RunTo(0);
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"0"});
    EXPECT_EQ(s.host.EventsOf("sound")[0].player, "AudioObject");
    EXPECT_EQ(s.PictureSprite(), Controller_Colors::ColorObjectSprites.at(0));
    EXPECT_EQ(s.Picture().LocalScale(), kZero) << "popping in";
    EXPECT_FALSE(s.Unlocked());

    s.RunTo(59);
    for (const char* path : {"Colors/3", "ColorImage", "CenterPhonic_Holder/CenterPhonic"}) s.Press(path);
    EXPECT_EQ(s.SoundsHeard(), std::vector<std::string>{"0"}) << "no press reached anything";
    EXPECT_EQ(s.PictureSprite(), Controller_Colors::ColorObjectSprites.at(0));
    s.RunTo(119);
    EXPECT_FALSE(s.Unlocked());
    s.RunTo(120);
    EXPECT_TRUE(s.Unlocked());
    EXPECT_EQ(s.Picture().LocalScale(), kOne);

    ExpectColourTimeline(s, 0, 0);
}

TEST(ColorsLesson, AChoiceSpeaksAtTheTapClearsTheStageAndFillsFromEmpty) {
    for (int color : {3, 9}) {  // 9, black, the last: nothing wraps
        SCOPED_TRACE(kNames[color]);
        ColorsScreen s;
        s.RunTo(200);
        s.Press("Colors/" + std::to_string(color));
        const long tap = s.host.Frame();
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{std::to_string(color)});
        EXPECT_EQ(s.PictureSprite(), Controller_Colors::ColorObjectSprites.at(color));
        EXPECT_EQ(s.Fill(), 0);
        EXPECT_FALSE(s.NameText().enabled || s.CentreText().enabled);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.SlotImage(i).enabled) << i;
        EXPECT_FALSE(s.Unlocked());
        s.RunTo(tap + 119);
        EXPECT_FALSE(s.Unlocked());
        s.RunTo(tap + 120);
        EXPECT_TRUE(s.Unlocked());
        ExpectColourTimeline(s, tap, color);
    }
}

TEST(ColorsLesson, TheNameIsTintedInItsColour) {
    ColorsScreen s;
    s.RunTo(200);
    EXPECT_EQ(s.NameText().color, (Color{254 / 255.0f, 0, 0, 1}));
    s.Press("Colors/8");
    s.RunTo(s.host.Frame() + 140);
    EXPECT_EQ(s.NameText().content, "White");
    EXPECT_EQ(s.NameText().color, (Color{1, 1, 1, 1}));
}

TEST(ColorsLesson, ATapOnThePictureSpeaksAndPopsTheNameWithEverythingLockedExactlyOneSecond) {
    ColorsScreen s;
    s.RunTo(200);
    s.Press("Colors/5");
    s.RunTo(s.host.Frame() + 170);
    const Vec3 where = s.Picture().Position();
    s.host.ClearEvents();
    s.Press("ColorImage");
    const long tap = s.host.Frame();
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"5"});
    EXPECT_FALSE(s.Unlocked());
    EXPECT_EQ(s.Object("ObjectText").LocalScale(), kZero);
    EXPECT_FALSE(s.engine.Tweens().IsRunning(s.Picture(), TweenKind::ShakeScale) ||
                 s.engine.Tweens().IsRunning(s.Picture(), TweenKind::ShakePosition))
        << "the picture does not shake";
    s.RunTo(tap + 30);
    EXPECT_EQ(s.Object("ObjectText").LocalScale(), kOne) << "the name pops in over 0.5 s";
    s.RunTo(tap + 59);
    EXPECT_FALSE(s.Unlocked());
    s.RunTo(tap + 60);
    EXPECT_TRUE(s.Unlocked());
    EXPECT_EQ(s.Fill(), 1);
    EXPECT_EQ(s.Picture().Position(), where);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.SlotImage(i).enabled);
        EXPECT_EQ(s.SlotImage(i).sprite, Controller_Colors::PhonicSpritesColors.at(5).at(i));
    }
    EXPECT_EQ(s.SoundsHeard(), std::vector<std::string>{"5"});
}

// A broken layout ends the running step; what was done stays and the screen runs on.
TEST(ColorsLesson, AButtonNamedOtherThanByANumberClearsTheStageAndStops) {
    ColorsScreen s;
    s.RunTo(200);
    s.Object("Colors/4").SetName("orange");
    s.Press("Colors/orange");
    EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
    EXPECT_EQ(s.PictureSprite(), Controller_Colors::ColorObjectSprites.at(0)) << "red stays on show";
    EXPECT_EQ(s.Fill(), 0);
    EXPECT_FALSE(s.SlotImage(0).enabled);
    s.RunTo(s.host.Frame() + 120);
    EXPECT_TRUE(s.Unlocked()) << "the unlock was arranged before the fault";
    EXPECT_EQ(s.Fill(), 0) << "no fill began";
}

}  // namespace
}  // namespace sprout::test
