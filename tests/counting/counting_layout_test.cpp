// The "Numbers_Counting" layout with the real asset pack on the screens it must fit, from 4:3 tablets
// to 20:9 phones: for every kind and every number the objects, with their numerals and their shake,
// stay whole on the screen, apart from each other and off the buttons; taps reach every object; and
// the home screen and the numbers menu lead here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "counting/Contreller_Counting.h"
#include "counting/ObjectCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/support/LayoutScreen.h"
#include "tests/support/Replays.h"

namespace sprout::test {
namespace {

// How far a shake may carry an object, in world units.
constexpr float kShake = 0.1f;

// The smallest box around both. Pixel rows grow downwards, so the top is the smaller value and the
// bottom the larger.
PixelBox Union(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
PixelBox Grown(const PixelBox& r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The real layout on the built pack, whose pictures' sizes the fit depends on, with the numbers and the
// countable things published as the home screen would.
struct CountingLayout : LayoutScreen {
    explicit CountingLayout(ScreenSize screen) : LayoutScreen(screen, Assets::LoadFromFolder(kBuiltPack.string())) {
        // Both tables are static and are filled from this screen's own pack, so each new
        // CountingLayout must publish them again.
        ObjectCounter::CountSounds = Array<const SoundClip*>(pack.ClipsUnder("numbers"));
        Contreller_Counting::CountImages = Array<const Sprite*>(pack.SpritesUnder("count"));
    }
    // Presses a number button directly (the screen's taps are tested elsewhere).
    void Pick(int button) {
        // The press is queued and runs inside the Step below, so the button reference captured
        // here is still valid when it is used.
        Button& b = At("Canvas/Numbers/" + std::to_string(button)).Require<Button>();
        engine.QueueInput([&b] { b.Press(); });
        host.Step(engine);
    }
    const Array<ObjectRef>& Board() const { return At("Controller").Require<Contreller_Counting>().Instantiated; }
};

const ScreenSize kCountingScreens[] = {{1024, 768}, {2732, 2048}, {1280, 800}, {1350, 1000},
                               {1920, 1080}, {2400, 1080}, {3200, 1440}};

class CountingLayoutTest : public ::testing::Test {
protected:
    // Without a built pack the tests are skipped rather than failed. This runs before the test
    // body, so no CountingLayout tries to load the missing folder.
    void SetUp() override {
        if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    }
};

// Each object is checked at its worst: picture and widest numeral together, enlarged by the shake.
// Boxes that stay apart in this state also stay apart in play.
TEST_F(CountingLayoutTest, EveryBoardOfEveryKindStaysWholeApartAndOffTheButtonsWithReadableNumerals) {
    for (ScreenSize screen : kCountingScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        CountingLayout s(screen);
        s.Open("Numbers_Counting");
        ASSERT_EQ(s.engine.ActiveScreenName(), "Numbers_Counting");
        s.host.Step(s.engine);
        std::vector<PixelBox> fixed;
        for (int i = 0; i < 10; ++i) {
            fixed.push_back(s.Bounds("Canvas/Numbers/" + std::to_string(i)));
            // On a screen 800 pixels high this asks for about 89 pixels.
            EXPECT_GE(fixed.back().Height(), screen.height / 9.0f) << "a button big enough for a small finger";
        }
        fixed.push_back(s.Bounds("Canvas/NavigationBar/Home"));
        fixed.push_back(s.Bounds("Canvas/NavigationBar/Music"));
        // Numerals follow the tap order, so on a board of ten any object may be the one that shows
        // "10"; every object is therefore given room for it.
        const Sprite& widestNumeral = *s.pack.FindSprite("numerals/10");
        // Turns the shake into pixels by measuring a square twice as wide, centred on the camera,
        // and halving it. At 80 pixels per unit the square would be 16 pixels high and the shake
        // 8.
        const float shake = s.Bounds(CenteredQuad(s.At("Main Camera"), {2 * kShake, 2 * kShake})).Height() / 2;

        const std::vector<const Sprite*> kinds = s.pack.SpritesUnder("count");
        // Guards against a pack with few or no pictures, with which the loops below would pass
        // while checking little.
        ASSERT_GE(kinds.size(), 10u);
        float smallestNumeral = 1e9f;
        for (const Sprite* kind : kinds) {
            // With a single kind published, the random draw has no choice, so each kind is tested
            // on purpose.
            Contreller_Counting::CountImages = Array<const Sprite*>{kind};
            for (int button = 0; button < 10; ++button) {
                SCOPED_TRACE(kind->name + " on button " + std::to_string(button));
                s.Pick(button);
                std::vector<PixelBox> objects;
                for (const ObjectRef& object : s.Board()) {
                    // The numerals stay hidden until a tap, so their box is worked out from the
                    // child's place and scale and the widest picture's size.
                    const PixelBox numeral =
                        s.Bounds(CenteredQuad(object->Child(0), {widestNumeral.width, widestNumeral.height}));
                    smallestNumeral = std::min(smallestNumeral, numeral.Height());
                    const PixelBox r =
                        Grown(Union(s.Bounds(CenteredQuad(*object, object->Require<TapBox>().size)), numeral), shake);
                    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.width && r.bottom <= screen.height)
                        << "object " << objects.size() << " leaves the screen";
                    // Comparing only with the objects already stored covers each pair once, 45
                    // pairs on a full board.
                    for (size_t j = 0; j < objects.size(); ++j)
                        EXPECT_FALSE(r.Overlaps(objects[j])) << "objects " << j << " and " << objects.size();
                    for (const PixelBox& f : fixed) EXPECT_FALSE(r.Overlaps(f)) << "object " << objects.size() << " on a button";
                    objects.push_back(r);
                }
                // An empty or short board would pass the checks above without testing anything, so
                // the count is confirmed here.
                ASSERT_EQ(objects.size(), static_cast<size_t>(button + 1));
            }
        }
        // At least 40 pixels on a screen 800 pixels high, taken over all kinds and boards.
        EXPECT_GE(smallestNumeral, screen.height / 20.0f) << "the smallest numeral";
        // The message is built only when the check fails, so the first fault is not read from an
        // empty list.
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

TEST_F(CountingLayoutTest, TapsReachEveryObjectAndCountThemInTapOrder) {
    // The narrowest and one of the widest shapes in the list above.
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        CountingLayout s(screen);
        s.Open("Numbers_Counting");
        s.host.Step(s.engine);
        s.Tap("Canvas/Numbers/9");
        ASSERT_EQ(s.Board().size(), 10u);
        EXPECT_FALSE(s.At("Canvas/Prompt").ActiveSelf());
        // Drops the sounds made so far, such as the prompt, so that only the counting is heard
        // below.
        s.host.ClearEvents();
        // Jumps between the rows, so an object's number never equals its place in the layout plus
        // one by mere habit of order. Object 9 must get "1" and object 6 "10"; a tap landing on a
        // neighbour would repeat a number or leave a tag wrong.
        const int order[] = {9, 0, 4, 5, 1, 8, 2, 7, 3, 6};
        for (int i : order) s.Tap(*s.Board().at(i));
        std::vector<std::string> heard;
        for (const auto& e : s.host.EventsOf("sound")) heard.push_back(e.clip);
        // Nothing follows "10" because the list is read right after the last tap, while the cheer
        // still waits for the number to end.
        EXPECT_EQ(heard, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(s.Board().at(order[n - 1])->Tag(), std::to_string(n));
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

TEST_F(CountingLayoutTest, TheHomeScreenAndTheNumbersMenuLeadHere) {
    struct Road {
        const char* from;
        const char* card;
    } roads[] = {{"InitialisingScene", "Canvas/Categories/Content/Counting"}, {"Numbers_Menu", "Canvas/Counting"}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.from);
        CountingLayout s({1280, 800});
        s.Open(road.from);
        s.host.RunFor(s.engine, 3);
        s.Tap(road.card);
        // The home screen lets its click end first.
        for (int frame = 0; frame < 60 && s.engine.ActiveScreenName() != "Numbers_Counting"; ++frame)
            s.host.Step(s.engine);
        ASSERT_EQ(s.engine.ActiveScreenName(), "Numbers_Counting");
        // The new screen gets one more frame before its prompt and board are looked at.
        s.host.Step(s.engine);
        EXPECT_TRUE(s.At("Canvas/Prompt").ActiveSelf());
        EXPECT_TRUE(s.Board().empty());
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

}  // namespace
}  // namespace sprout::test
