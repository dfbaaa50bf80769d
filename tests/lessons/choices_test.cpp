// A new choice in a lesson ends what the choice before it set going, whenever the child makes it, and
// the fill and the entrances keep their timing in seconds: each case at 60, 24 and 144 frames a second.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/lessons/AlphabetScreen.h"
#include "tests/lessons/ColorsScreen.h"
#include "tests/lessons/NumbersScreen.h"
#include "tests/lessons/ShapesScreen.h"

namespace sprout::test {
namespace {

constexpr int kRates[] = {60, 24, 144};

// The clips started after frame `after`, each with its time from frame `after`'s clock.
std::vector<std::pair<double, std::string>> SoundsSince(const LessonScreen& s, long after) {
    std::vector<std::pair<double, std::string>> out;
    const double from = static_cast<double>(after) / s.host.Fps();
    for (const auto& e : s.host.EventsOf("sound"))
        if (e.frame >= after) out.emplace_back(e.t - from, e.clip);
    return out;
}

// The clip names of `sounds`, in order.
std::vector<std::string> Names(const std::vector<std::pair<double, std::string>>& sounds) {
    std::vector<std::string> names;
    for (const auto& [t, name] : sounds) names.push_back(name);
    return names;
}

TEST(LessonChoices, TheColourFillAndItsPicturesKeepTheirTimesInSecondsAtAnyRate) {
    for (int fps : kRates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ColorsScreen s(1, fps);
        s.RunToTime(3);
        float last = 0;
        for (long f = 0; f <= s.FrameAt(3); ++f) {
            const double t = static_cast<double>(f) / fps;
            const float fill = s.drawnFill.at(f);
            if (t < 0.5 - 1e-9) EXPECT_EQ(fill, 0) << "empty until 0.5 s, at " << t;
            else EXPECT_NEAR(fill, std::min(1.0, 0.02 + 1.2 * (t - 0.5)), 1e-4) << "0.02 each sixtieth, at " << t;
            EXPECT_GE(fill, last) << "the fill never drops, at " << t;
            last = fill;
        }
        const long name = s.FrameAt(0.5 + 100.0 / 60);
        EXPECT_EQ(s.drawnName.at(name - 1), "");
        EXPECT_EQ(s.drawnName.at(name), "Red");
        const auto sounds = SoundsSince(s, 1);
        ASSERT_EQ(Names(sounds), (std::vector<std::string>{"phonic", "phonic", "phonic"}));
        EXPECT_NEAR(sounds[0].first + 1.0 / fps, 0.5 + 99.0 / 60 + 0.3, 1.0 / fps);
        for (int i = 1; i < 3; ++i) {
            const double gap = sounds[i].first - sounds[i - 1].first;
            EXPECT_GE(gap + 1e-9, 1.0 / 60) << "picture " << i;
            EXPECT_LE(gap, 1.0 / 60 + 1.0 / fps) << "picture " << i;
        }
    }
}

// Blue, then black 2.1 s later while blue's fill still holds: from the black tap on, nothing of blue is
// seen or heard, and black's fill runs from empty without a drop.
TEST(LessonChoices, AColourChosenDuringAnEarlierFillShowsAndSaysOnlyItself) {
    for (int fps : kRates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ColorsScreen s(1, fps);
        s.RunToTime(3);
        s.Press("Colors/1");
        s.RunToTime(3 + 2.1);
        s.Press("Colors/9");
        const long black = s.host.Frame();
        s.RunTo(black + s.FrameAt(3));
        const auto& pictures = Controller_Colors::PhonicSpritesColors.at(9);
        float last = 0;
        for (long f = black; f < static_cast<long>(s.drawnFill.size()); ++f) {
            EXPECT_TRUE(s.drawnName.at(f).empty() || s.drawnName.at(f) == "Black") << s.drawnName.at(f) << " at " << f;
            EXPECT_TRUE(s.drawnCentre.at(f).empty() || s.drawnCentre.at(f) == pictures.at(1)->name);
            EXPECT_GE(s.drawnFill.at(f), last) << "frame " << f - black << " after the black tap";
            last = s.drawnFill.at(f);
            if (s.drawnSlots.at(f) > 0) {
                EXPECT_EQ(s.drawnName.at(f), "Black") << "pictures only after the name";
            }
        }
        const auto sounds = SoundsSince(s, black);
        EXPECT_EQ(Names(sounds), (std::vector<std::string>{"9", "phonic", "phonic", "phonic"}));
        EXPECT_GT(sounds.at(1).first, 2) << "nothing cuts the name";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.SlotImage(i).sprite, pictures.at(i));
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

// A shape chosen 2.05 s after the one before, as soon as the lock goes: the earlier centre word and
// pictures never show with the new shape.
TEST(LessonChoices, AShapeChosenAsTheLockGoesShowsOnlyItsOwnPicturesAndCentreWord) {
    for (int fps : kRates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ShapesScreen s(1, 3, fps);
        s.RunToTime(3);
        s.Press("ShapeButtons/1");
        s.RunToTime(3 + 2.05);
        s.Press("ShapeButtons/9");
        const long hexagon = s.host.Frame();
        const auto words = ShapeWordsOf(9);
        for (long f = hexagon; f <= hexagon + s.FrameAt(3); ++f) {
            s.RunTo(f);
            for (int i = 0; i < 3; ++i) {
                if (!s.SlotImage(i).enabled) continue;
                const std::string word = s.SlotImage(i).sprite->name;
                EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word << " in slot " << i;
            }
            if (s.CentreWord().enabled) {
                EXPECT_TRUE(s.SlotImage(1).enabled) << "the centre word names a picture on show";
                EXPECT_EQ(s.CentreWord().content, s.SlotImage(1).sprite->name);
            }
        }
        EXPECT_EQ(Names(SoundsSince(s, hexagon)), (std::vector<std::string>{"9", "phonic", "phonic", "phonic"}));
        EXPECT_TRUE(s.CentreWord().enabled);
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

// The large letter tapped during a change leaves the letters locked until the change's own unlock,
// and the letter chosen then gets only its own pictures.
TEST(LessonChoices, TheLargeLetterTappedDuringAChangeKeepsTheLettersLockedUntilTheChangeEnds) {
    for (int fps : kRates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        AlphabetScreen s({1280, 800}, 1, fps);
        s.RunToTime(2.5);
        s.Press("Letters/1");
        const double b = static_cast<double>(s.host.Frame()) / fps;
        s.RunToTime(b + 0.1);
        s.Press("LetterImage");
        s.RunToTime(b + 1.3);
        EXPECT_FALSE(s.LettersEnabled()) << "the tap's second is over, the change is not";
        s.Press("Letters/2");
        EXPECT_EQ(s.LetterSprite(), Controller_Alphabet::LetterSprites.at(1)) << "the press was refused";
        s.RunToTime(b + 1.5);
        EXPECT_TRUE(s.LettersEnabled());

        s.Press("Letters/2");
        const long c = s.host.Frame();
        const auto words = WordsOf(2);
        for (long f = c; f <= c + s.FrameAt(2.5); ++f) {
            s.RunTo(f);
            for (int i = 0; i < 3; ++i) {
                if (!s.PictureImage(i).enabled) continue;
                EXPECT_GE(f - c, s.FrameAt(0.8)) << "picture " << i << " before the change brings it";
                EXPECT_EQ(s.PictureImage(i).sprite->name, words.at(i)) << "picture " << i;
            }
            if (s.NameText().enabled) {
                EXPECT_EQ(s.NameText().content, words.at(1));
            }
        }
        EXPECT_TRUE(s.NameText().enabled);
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

// A number chosen while the opening is still under way: its centre word is heard once, its own.
TEST(LessonChoices, ANumberChosenDuringTheOpeningSpeaksOnlyItsOwnCentreWordOnce) {
    for (int fps : kRates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        NumbersScreen s(1, "Numbers", fps);
        s.RunToTime(0.3);
        s.Press("Numbers/4");
        const long five = s.host.Frame();
        s.RunTo(five + s.FrameAt(3));
        const auto sounds = SoundsSince(s, five);
        ASSERT_EQ(Names(sounds), (std::vector<std::string>{"5", "phonic", "phonic", "phonic", NumberWordsOf(5).at(1)}));
        EXPECT_NEAR(sounds[1].first, 0.8, 1.0 / fps);
        EXPECT_NEAR(sounds[4].first, 1.5, 1.0 / fps);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(s.PictureImage(i).enabled && s.Picture(i).ActiveSelf()) << "picture " << i << " on show";
            EXPECT_EQ(s.PictureImage(i).sprite->name, NumberWordsOf(5).at(i));
        }
        EXPECT_TRUE(s.ButtonsEnabled());
    }
}

// A phonic picture whose tap faults half-way (it shows no sprite) gives the screen back at once.
TEST(LessonChoices, APictureTapThatFaultsHalfWayLeavesNothingLocked) {
    for (int fps : {60, 24}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        {
            AlphabetScreen s({1280, 800}, 1, fps);
            s.RunToTime(2.5);
            s.PictureImage(0).sprite = nullptr;
            s.Press("PhonicObject_1");
            EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
            EXPECT_TRUE(s.LettersEnabled());
            EXPECT_TRUE(s.PictureEnabled(0));
        }
        {
            ColorsScreen s(1, fps);
            s.RunToTime(3);
            s.SlotImage(0).sprite = nullptr;
            s.Press("Phonic_1_Holder/Phonic_1");
            EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
            EXPECT_TRUE(s.SlotEnabled(0));
        }
        {
            NumbersScreen s(1, "Numbers", fps);
            s.RunToTime(3);
            s.PictureImage(0).sprite = nullptr;
            s.Press(s.Picture(0));
            EXPECT_EQ(s.engine.Log().Faults().size(), 1u);
            s.RunTo(s.host.Frame() + s.FrameAt(1));
            EXPECT_TRUE(s.ButtonsEnabled()) << "unlocked a second later, as after a swap";
        }
    }
}

}  // namespace
}  // namespace sprout::test
