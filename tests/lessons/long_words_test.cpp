// Every lesson with words longer than the gaps of its entrances, frame by frame: the opening's word,
// a chosen item's word and a picture's word are heard whole, over the pictures' pops and the words the
// lesson says after them; only a tap cuts a word, and the music steps back under every one.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/lessons/AlphabetScreen.h"
#include "tests/lessons/ColorsScreen.h"
#include "tests/lessons/NumbersScreen.h"
#include "tests/lessons/ShapesScreen.h"
#include "tests/support/HeardWhole.h"

namespace sprout::test {
namespace {

// Longer than the 0.8 s from a choice to its first pop, than the 1 s to the opening's, and than the
// 1.5 s to the numbers' centre word.
constexpr float kLongWord = 1.6f;

// Runs a lesson through its opening, a choice at 3 s and a tap on its centre picture at 7 s, every
// clip as long as a long word, and checks what was heard.
void ExpectLongWordsHeardWhole(LessonScreen& s, const char* choice, const char* picture) {
    s.assets.SetClipLengths(kLongWord);
    std::set<long> taps;
    s.RunToTime(3);
    s.Press(choice);
    taps.insert(s.host.Frame());
    s.RunToTime(7);
    s.Press(picture);
    taps.insert(s.host.Frame());
    s.RunToTime(10);

    const std::vector<HostEvent>& events = s.host.Events();
    EXPECT_EQ(WordsCutWithoutATap(events, EveryClip(kLongWord), taps), std::vector<std::string>{});
    EXPECT_EQ(MusicStepBackFaults(events, EveryClip(kLongWord), kMusicResting, s.host.Fps()),
              std::vector<std::string>{});
    EXPECT_GE(WordsHeard(events, EveryClip(kLongWord)).size(), 3u) << "the opening, the choice, the picture";
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

TEST(LongWords, AreHeardWholeThroughEveryLessonAboveTheMusic) {
    struct Lesson {
        const char* name;
        std::function<void()> run;
    } lessons[] = {
        {"alphabet", [] { AlphabetScreen s; ExpectLongWordsHeardWhole(s, "Letters/22", "CenterPhonic"); }},
        {"numbers", [] { NumbersScreen s; ExpectLongWordsHeardWhole(s, "Numbers/6", "CenterPhonic"); }},
        {"colours", [] { ColorsScreen s; ExpectLongWordsHeardWhole(s, "Colors/4", "CenterPhonic_Holder/CenterPhonic"); }},
        {"shapes", [] { ShapesScreen s; ExpectLongWordsHeardWhole(s, "ShapeButtons/7", "CenterPhonic_Holder/CenterPhonic"); }},
    };
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        lesson.run();
    }
}

}  // namespace
}  // namespace sprout::test
