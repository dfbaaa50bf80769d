// The alphabet lesson frame by frame: the opening, letter changes, the large letter, the lock, the
// letter row's fitting and broken layouts. Frame n runs at n / 60 s; the opening and the letter
// taps run at 30 frames a second too.
#include <gtest/gtest.h>

#include "tests/lessons/AlphabetScreen.h"
#include "tests/support/Poses.h"

namespace sprout::test {
namespace {

std::string Coloured(const std::string& hex, char letter) {
    // The chain starts from a std::string, so the single char is appended as a character rather
    // than added as a number.
    return "<color=#" + hex + ">" + letter + "</color>";
}

TEST(AlphabetLesson, OpeningSpeaksAAndLaysOutItsPicturesEveryThreeTenthsFromOneSecond) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        AlphabetScreen s({1280, 800}, 1, fps);
        // Frame 0 loads the screen and already speaks the first letter, so its sound must be
        // checked before any further step.
        s.RunTo(0);
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"0"});
        EXPECT_EQ(s.host.EventsOf("sound")[0].player, "AudioObject");
        EXPECT_EQ(s.LetterSprite(), Controller_Alphabet::LetterSprites.at(0));
        EXPECT_FALSE(s.LettersEnabled());

        const std::string a = Coloured("e13a5d", 'A');
        const std::string labels[] = {a + "nt", a + "pple", a + "naconda"};
        for (int i = 0; i < 3; ++i) {
            // The pictures are due at 1.0, 1.3 and 1.6 s: frames 60, 78 and 96 at 60 frames a
            // second, 30, 39 and 48 at 30.
            const long frame = s.FrameAt(1.0 + 0.3 * i);
            // Stopping one frame early and then stepping once pins the change to its exact frame,
            // not just to some time before it.
            s.RunTo(frame - 1);
            EXPECT_FALSE(s.PictureImage(i).enabled) << "picture " << i << " before its time";
            s.RunTo(frame);
            EXPECT_TRUE(s.PictureImage(i).enabled) << "picture " << i;
            EXPECT_EQ(s.PictureImage(i).sprite, Controller_Alphabet::AlphabetPhonicSprites.at(0).at(i));
            EXPECT_EQ(s.Label(i).content, labels[i]) << "only the capital is coloured, case-sensitively";
            EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"phonic"});
            EXPECT_FALSE(s.LettersEnabled());
        }

        // 1.9 s is frame 114 at 60 frames a second and frame 57 at 30.
        s.RunTo(s.FrameAt(1.9) - 1);
        EXPECT_FALSE(s.NameText().enabled);
        s.RunTo(s.FrameAt(1.9));  // 1.0 + 0.3 * 3 s: the name text, and the letters come back
        EXPECT_TRUE(s.NameText().enabled);
        EXPECT_EQ(s.NameText().content, "apple");
        EXPECT_TRUE(s.LettersEnabled());

        // A tap on the large letter locks the row again; the unlock arranged at the start still comes at 2 s.
        s.Press("LetterImage");
        // The press ran in the frame after 1.9 s, 115 at the faster rate, so the row stays locked
        // for only the few frames up to 120. A lock timed from this tap would last well beyond
        // that.
        EXPECT_FALSE(s.LettersEnabled());
        s.RunTo(s.FrameAt(2) - 1);
        EXPECT_FALSE(s.LettersEnabled());
        s.RunTo(s.FrameAt(2));
        EXPECT_TRUE(s.LettersEnabled());
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

// One letter tap and what it should show: the button's name, the index into the letter lists, the
// three coloured labels in slot order, and the plain word of the centre picture.
struct LetterCase {
    const char* button;
    int letter;
    std::vector<std::string> labels;
    const char* name;
};

TEST(AlphabetLesson, ALetterTapShowsThatLetterThenItsPicturesAndLabelsInItsColour) {
    const std::string b = Coloured("fec409", 'B'), y = Coloured("f46b3e", 'Y'), z = Coloured("d809a7", 'Z');
    const LetterCase cases[] = {
        {"1", 1, {b + "ee", b + "all", b + "anana"}, "ball"},
        {"24", 24, {y + "ak", y + "o" + y + "o", y + "arn"}, "yoYo"},  // the capital twice
        {"25", 25, {z + "ip", z + "ebra", z + "oo"}, "zebra"},         // the last letter: nothing wraps
    };
    for (int fps : {60, 30}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(fps) + " fps");
            AlphabetScreen s({1280, 800}, 1, fps);
            // By 2.5 s the opening has shown its name text and done its unlock at 2 s, so nothing
            // left over from it can disturb the timings below.
            s.RunToTime(2.5);
            s.Press("Letters/" + std::string(c.button));
            // Press runs one frame itself, so this is the frame that handled the tap, 151 at 60
            // frames a second; later times count from it.
            const long tap = s.host.Frame();
            EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{std::to_string(c.letter)});
            EXPECT_EQ(s.LetterSprite(), Controller_Alphabet::LetterSprites.at(c.letter));
            EXPECT_FALSE(s.LettersEnabled());
            EXPECT_FALSE(s.NameText().enabled);
            // The opening's pictures and labels were on show until now, so this proves that the
            // tap clears them at once.
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.PictureImage(i).enabled || s.Label(i).enabled) << i;

            for (int i = 0; i < 3; ++i) {
                // After a tap the pictures come at 0.8, 1.1 and 1.4 s, which is 48, 66 and 84
                // frames later at 60 a second, or 24, 33 and 42 at 30.
                const long frame = tap + s.FrameAt(0.8 + 0.3 * i);
                s.RunTo(frame - 1);
                EXPECT_FALSE(s.PictureImage(i).enabled || s.Label(i).enabled) << "picture " << i << " before its time";
                s.RunTo(frame);
                EXPECT_TRUE(s.PictureImage(i).enabled) << "picture " << i;
                EXPECT_EQ(s.PictureImage(i).sprite, Controller_Alphabet::AlphabetPhonicSprites.at(c.letter).at(i));
                EXPECT_TRUE(s.Label(i).enabled);
                EXPECT_EQ(s.Label(i).content, c.labels[i]);
                EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"phonic"});
            }
            // The row unlocks 90 frames after the tap at 60 a second, between the last picture at
            // 84 and the name text at 102, so for a short while letters can be tapped with the
            // name still hidden.
            s.RunTo(tap + s.FrameAt(1.5) - 1);
            EXPECT_FALSE(s.LettersEnabled());
            s.RunTo(tap + s.FrameAt(1.5));
            EXPECT_TRUE(s.LettersEnabled());
            EXPECT_FALSE(s.NameText().enabled);
            s.RunTo(tap + s.FrameAt(1.7));  // 0.8 + 0.3 * 3 s
            EXPECT_TRUE(s.NameText().enabled);
            EXPECT_EQ(s.NameText().content, c.name) << "the name text is the word as it is spelled";
            EXPECT_TRUE(s.engine.Log().Faults().empty());
        }
    }
}

TEST(AlphabetLesson, TheLargeLetterTappedTwiceSpeaksTwiceAndUnlocksOneSecondAfterTheFirstTap) {
    AlphabetScreen s;
    s.RunTo(150);
    s.Press("Letters/3");
    // The tap ran at frame 151 and its name text came 102 frames later, at 253, so by 300 the
    // letter change is over.
    s.RunTo(300);
    // Clearing here leaves only the two taps below in the list of sounds heard.
    s.host.ClearEvents();
    s.Press("LetterImage");
    const long first = s.host.Frame();
    EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"3"}) << "the letter on show, D";
    EXPECT_FALSE(s.LettersEnabled());
    // The second tap runs at first + 10. The unlock at first + 60 is therefore only 50 frames
    // after it, which shows that a repeated tap does not extend the lock.
    s.RunTo(first + 9);
    s.Press("LetterImage");
    EXPECT_EQ(s.SoundsHeard(), (std::vector<std::string>{"3", "3"}));
    s.RunTo(first + 59);
    EXPECT_FALSE(s.LettersEnabled());
    s.RunTo(first + 60);
    EXPECT_TRUE(s.LettersEnabled());
}

TEST(AlphabetLesson, TheLetterRowRisesOnSquarerScreens) {
    // The raise depends on width divided by height. The cases put one step between 1.34 and 1.5
    // and the other between 1.7777778 and 1.78, and include a portrait screen. The logged text is
    // that ratio in float precision, so 1024 by 768 gives 1.3333334.
    struct Case {
        ScreenSize screen;
        float raise;
        const char* logged;
    } cases[] = {
        {{1340, 1000}, 100, "1.34"},      {{1024, 768}, 100, "1.3333334"}, {{1500, 1000}, 50, "1.5"},
        {{1920, 1080}, 50, "1.7777778"},  {{1780, 1000}, 0, "1.78"},       {{2000, 1000}, 0, "2"},
        {{800, 1280}, 100, "0.625"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        AlphabetScreen s(c.screen);
        // Building the row with a position of its own before frame 0 shows that the raise is added
        // to it and that x and z are kept: a raise of 100 turns y from -400 into -300.
        s.engine.AddScreen("Alphabets", [&s](SceneObject& root) {
            s.Build(root);
            root.FindPath("Letters")->SetLocalPosition({10, -400, 2});
        });
        s.RunTo(0);
        EXPECT_EQ(s.Object("Letters").LocalPosition(), (Vec3{10, -400 + c.raise, 2}));
        EXPECT_EQ(s.engine.Log().Lines(), std::vector<std::string>{c.logged});
    }
}

// A broken layout ends the running step; what was done stays and the screen runs on.
TEST(AlphabetLesson, FewerLabelsThanPicturesEndTheOpeningAtTheLastPicture) {
    AlphabetScreen s;
    s.RunTo(0);
    // The opening has already started when the list is cut to two labels, so it meets the gap only
    // at the third picture, due at frame 96. That picture is enabled before the missing label
    // raises the fault.
    s.Controller().PhonicText = Array<ObjectRef>{s.Controller().PhonicText.at(0), s.Controller().PhonicText.at(1)};
    s.RunTo(96);
    EXPECT_TRUE(s.PictureImage(2).enabled);
    EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
    // Frame 119 is after the name text would have come, at 114, but before the separate unlock at
    // 120, so letters enabled here can only be the fault's doing.
    s.RunTo(119);
    EXPECT_FALSE(s.NameText().enabled);
    EXPECT_TRUE(s.LettersEnabled()) << "the faulted opening gave the letters back";
}

TEST(AlphabetLesson, AButtonNamedOtherThanByANumberClearsTheStageAndStops) {
    AlphabetScreen s;
    s.RunTo(150);
    // The button is pressed by its new name, as renaming also changes its path.
    s.Object("Letters/7").SetName("H");
    s.Press("Letters/H");
    EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
    EXPECT_FALSE(s.PictureImage(0).enabled);
    EXPECT_EQ(s.LetterSprite(), Controller_Alphabet::LetterSprites.at(0)) << "the letter on show stays";
    EXPECT_TRUE(s.LettersEnabled()) << "the faulted choice gave the letters back";
    // Frame 400 is far beyond the 84 frames the last picture would take after the tap, so the
    // stopped choice has left no pictures waiting.
    s.RunTo(400);
    EXPECT_FALSE(s.PictureImage(0).enabled);
}

// Pop-ins: scale zero on the frame they start, the object's own size half a second later.
TEST(AlphabetLesson, TheLetterThePicturesAndTheNameTextPopIn) {
    // Each object is checked on its starting frame and 30 frames later, for example the first
    // picture at 60 and 90. The rows must stay in frame order, because RunTo cannot go back.
    struct Check {
        long frame;
        const char* object;
        bool grown;
    } checks[] = {
        {0, "LetterImage", false},     {30, "LetterImage", true},
        {60, "PhonicObject_1", false}, {78, "CenterPhonic", false},  {90, "PhonicObject_1", true},
        {96, "PhonicObject_3", false}, {108, "CenterPhonic", true},  {114, "ColorText", false},
        {126, "PhonicObject_3", true}, {144, "ColorText", true},
    };
    AlphabetScreen s;
    for (const auto& c : checks) {
        s.RunTo(c.frame);
        const Vec3 scale = s.Object(c.object).LocalScale();
        EXPECT_EQ(scale, c.grown ? kOne : kZero) << c.object << " at frame " << c.frame;
    }
}

// The row comes back at 1.9 s while the last picture still grows until 2.1 s.
TEST(AlphabetLesson, ALetterChosenWhileAPicturePopsInStillShowsThatPictureAtItsOwnSize) {
    AlphabetScreen s;
    // The last picture started to grow at frame 96 and would finish at 126, so the tap in frame
    // 115 lands in the middle of its pop-in.
    s.RunTo(114);
    s.Press("Letters/1");
    EXPECT_FALSE(s.engine.Tweens().IsRunning(s.Picture(2), TweenKind::Scale)) << "the pop-in was stopped";
    // 48 frames to the first picture, 36 more to the third and 30 for it to grow: 114 frames after
    // the tap, every pop-in has ended.
    s.RunTo(s.host.Frame() + 48 + 36 + 30);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Picture(i).LocalScale(), kOne) << "picture " << i;
}

TEST(AlphabetLesson, TheLargeLetterShakesItsScaleOrItsPositionAtRandomForOneSecond) {
    int scaleShakes = 0, positionShakes = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        AlphabetScreen s({1280, 800}, seed);
        // The opening's last pop-in ends at frame 144, so from here the only tweens running are
        // those the tap starts.
        s.RunTo(150);
        s.Press("LetterImage");
        SceneObject& letter = s.Object("LetterImage");
        const bool scale = s.engine.Tweens().IsRunning(letter, TweenKind::ShakeScale);
        const bool position = s.engine.Tweens().IsRunning(letter, TweenKind::ShakePosition);
        // Two flags that differ mean exactly one shake: neither and both at once fail alike.
        EXPECT_NE(scale, position) << "one shake per tap, seed " << seed;
        scaleShakes += scale;
        positionShakes += position;
        s.RunTo(s.host.Frame() + 60);
        // No tween may be left after 60 frames, and the scale must be back at one whichever shake
        // was chosen.
        EXPECT_EQ(s.engine.Tweens().Running(), 0u) << "seed " << seed;
        EXPECT_EQ(letter.LocalScale(), kOne);
    }
    // Each seed adds one to one of the counters, so these two checks need both kinds of shake to
    // turn up among the 16 seeds.
    EXPECT_GT(scaleShakes, 0);
    EXPECT_GT(positionShakes, 0);
}

}  // namespace
}  // namespace sprout::test
