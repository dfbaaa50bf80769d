// Every lesson with words longer than the gaps of its entrances, frame by frame: the opening's word,
// a chosen item's word and a picture's word are heard whole, over the pictures' pops and the words the
// lesson says after them; only a tap cuts a word, and the music steps back under every one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

TEST(LongWords, AreHeardWholeThroughEveryLessonAboveTheMusic) {
    struct Lesson {
        const char* name;
        std::function<std::unique_ptr<LessonScreen>()> open;
        const char* choice;   // an item button
        const char* picture;  // the centre picture
    } lessons[] = {
        {"alphabet", [] { return std::make_unique<AlphabetScreen>(); }, "Letters/22", "CenterPhonic"},
        {"numbers", [] { return std::make_unique<NumbersScreen>(); }, "Numbers/6", "CenterPhonic"},
        {"colours", [] { return std::make_unique<ColorsScreen>(); }, "Colors/4", "CenterPhonic_Holder/CenterPhonic"},
        {"shapes", [] { return std::make_unique<ShapesScreen>(); }, "ShapeButtons/7", "CenterPhonic_Holder/CenterPhonic"},
    };
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        std::unique_ptr<LessonScreen> s = lesson.open();
        s->assets.SetClipLengths(kLongWord);
        std::set<long> taps;
        s->RunToTime(3);
        s->Press(lesson.choice);
        taps.insert(s->host.Frame());
        s->RunToTime(7);
        s->Press(lesson.picture);
        taps.insert(s->host.Frame());
        s->RunToTime(10);

        const std::vector<HostEvent>& events = s->host.Events();
        EXPECT_EQ(WordsCutWithoutATap(events, EveryClip(kLongWord), taps), std::vector<std::string>{});
        EXPECT_EQ(MusicStepBackFaults(events, EveryClip(kLongWord), kMusicResting, s->host.Fps()),
                  std::vector<std::string>{});
        EXPECT_GE(WordsHeard(events, EveryClip(kLongWord)).size(), 3u) << "the opening, the choice, the picture";
        EXPECT_TRUE(s->engine.Log().Faults().empty());
    }
}

}  // namespace
}  // namespace sprout::test
