// The "Numbers" layout on the screens it must fit, from 4:3 tablets to 20:9 phones: it builds against
// the registry and the pack's ids, nothing the child sees overlaps or leaves the screen, the ten
// number buttons are big enough for a small finger, and real taps reach the numbers and the pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "lessons/Controller_Numbers.h"
#include "lessons/PhonicController_Number.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/LayoutScreen.h"

namespace sprout {
namespace {

// The number tables from the pack, in item order, as the home screen publishes them.
void PublishNumbers(const Assets& pack) {
    Controller_Numbers::NumberSprites = Array<const Sprite*>(pack.SpritesUnder("numbers"));
    Controller_Numbers::NumberClips = Array<const SoundClip*>(pack.ClipsUnder("numbers"));
    Controller_Numbers::PhonicSpritesNumbers = Array<Array<const Sprite*>>::New();
    for (int n = 1; n <= 10; ++n)
        Controller_Numbers::PhonicSpritesNumbers.push_back(
            Array<const Sprite*>(pack.SpritesUnder("phonics/numbers/" + std::to_string(n))));
    Controller_Numbers::NumberPhonicClips = Array<const SoundClip*>(pack.ClipsUnder("words"));
    PhonicController_Number::NumberPhonicClips = Controller_Numbers::NumberPhonicClips;
}

struct NumbersLayout : LayoutScreen {
    explicit NumbersLayout(ScreenSize screen, int fps = 60) : LayoutScreen(screen, 1, fps) {
        PublishNumbers(pack);
        Open("Numbers");
    }
    std::string Faults() {
        const auto faults = engine.Log().Faults();
        return faults.empty() ? "" : faults[0];
    }
};

// The pictures are checked at their full size, the centre one scaled up: a swap only exchanges
// these footprints, so they never overlap after one either.
TEST(NumbersLayout, NothingTheChildSeesOverlapsOnAnyScreenFromFourByThreeToTwentyByNine) {
    const std::vector<std::string> stage = {
        "Canvas/NumberImage", "Canvas/ObjectText", "Canvas/PhonicObject_1", "Canvas/CenterPhonic",
        "Canvas/PhonicObject_3", "Canvas/PhonicText", "Canvas/NumberRow", "Canvas/NavigationBar/Home",
        "Canvas/NavigationBar/Music"};
    for (ScreenSize screen : kLayoutScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        NumbersLayout s(screen);
        ASSERT_EQ(s.engine.ActiveScreenName(), "Numbers") << s.Faults();
        s.host.RunFor(s.engine, 2);
        ASSERT_TRUE(s.engine.Log().Faults().empty()) << s.Faults();
        EXPECT_EQ(s.At("Canvas/CenterPhonic").LocalScale(), (Vec3{1.4f, 1.4f, 1.4f})) << "the swap's centre scale";
        EXPECT_EQ(s.At("Canvas/PhonicObject_1").LocalScale(), (Vec3{1, 1, 1})) << "the swap's side scale";
        s.ExpectOnScreenAndApart(stage);

        // All ten in one row: about 1.8 cm on a 4:3 tablet, 1 cm on a 20:9 phone.
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        const float least = screen.height / (aspect < 1.5f ? 8.5f : 7.0f);
        const auto& buttons = s.engine.Find("Controller")->Require<Controller_Numbers>().AllButtons;
        ASSERT_EQ(buttons.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SceneObject& button = *buttons.at(i);
            EXPECT_EQ(button.Name(), std::to_string(i));
            const PixelBox r = s.Bounds(button);
            EXPECT_GE(std::min(r.Width(), r.Height()), least) << "button " << i;
            EXPECT_GE(r.left, 0) << "button " << i;
            EXPECT_LE(r.right, screen.width) << "button " << i;
            if (i > 0) {
                EXPECT_FALSE(r.Overlaps(s.Bounds(*buttons.at(i - 1)))) << "button " << i;
            }
        }
    }
}

TEST(NumbersLayout, TapsReachTheNumbersTheLargeNumberAndThePictures) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        NumbersLayout s(screen);
        s.host.RunFor(s.engine, 2);
        s.Tap("Canvas/NumberRow/9");
        EXPECT_EQ(s.LastClip(), "10");
        EXPECT_EQ(s.At("Canvas/NumberImage").Require<Image>().sprite->name, "10");
        EXPECT_EQ(s.At("Canvas/ObjectText").Require<Text>().content, "Ten");
        s.host.RunFor(s.engine, 2);
        s.Tap("Canvas/NumberImage");
        EXPECT_EQ(s.LastClip(), "10");

        SceneObject& left = s.At("Canvas/PhonicObject_1");
        const Vec3 centrePlace = s.At("Canvas/CenterPhonic").Position();
        s.Tap(left);
        EXPECT_EQ(s.LastClip(), left.Require<Image>().sprite->name);
        EXPECT_EQ(left.Name(), "CenterPhonic");
        s.host.RunFor(s.engine, 1.1);
        EXPECT_NEAR(left.Position().x, centrePlace.x, 0.01f);
        EXPECT_EQ(s.At("Canvas/PhonicText").Require<Text>().content.substr(0, 4), "Ten ");
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.Faults();
    }
}

// The canvas places its elements anew when the window changes size; a number choice after that puts
// the pictures where the canvas now has them, not where they stood on the old screen.
TEST(NumbersLayout, ANumberChoiceAfterTheWindowChangedSizeSendsThePicturesToTheirNewHomes) {
    NumbersLayout fresh({1024, 768});
    NumbersLayout s({2400, 1080});
    s.host.RunFor(s.engine, 2);
    s.Tap("Canvas/PhonicObject_1");
    s.host.RunFor(s.engine, 1.1);
    s.host.SetScreen({1024, 768});
    s.host.RunFor(s.engine, 0.5);
    s.Tap("Canvas/NumberRow/4");
    s.host.RunFor(s.engine, 1);
    for (const char* path : {"Canvas/PhonicObject_1", "Canvas/CenterPhonic", "Canvas/PhonicObject_3"}) {
        const Vec2 now = CenterPixel(s.engine, s.At(path)), home = CenterPixel(fresh.engine, fresh.At(path));
        EXPECT_NEAR(now.x, home.x, 1) << path;
        EXPECT_NEAR(now.y, home.y, 1) << path;
    }
    EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.Faults();
}

// A resize after a swap, or during its half second, leaves the picture named "CenterPhonic" in the
// centre slot of the new screen, at the centre's scale, with its name under it; the other two in
// their side slots.
TEST(NumbersLayout, AfterAResizeDuringOrAfterASwapEveryPictureIsInTheSlotItsNameSays) {
    NumbersLayout fresh({1024, 768});
    for (int fps : {60, 30}) {
        for (double resizeAfter : {1.1, 0.2}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, resized " + std::to_string(resizeAfter) + " s after the swap");
            NumbersLayout s({2400, 1080}, fps);
            s.host.RunFor(s.engine, 2);
            SceneObject& left = s.At("Canvas/PhonicObject_1");
            SceneObject& centre = s.At("Canvas/CenterPhonic");
            s.Tap(left);
            s.host.RunFor(s.engine, resizeAfter);
            s.host.SetScreen({1024, 768});
            s.host.RunFor(s.engine, 1.2);
            ASSERT_EQ(left.Name(), "CenterPhonic");
            for (auto [picture, slot] : {std::pair<SceneObject*, const char*>{&left, "Canvas/CenterPhonic"},
                                         {&centre, "Canvas/PhonicObject_1"},
                                         {&s.At("Canvas/PhonicObject_3"), "Canvas/PhonicObject_3"}}) {
                const Vec2 now = CenterPixel(s.engine, *picture), home = CenterPixel(fresh.engine, fresh.At(slot));
                EXPECT_NEAR(now.x, home.x, 1) << picture->Name() << " in " << slot;
                EXPECT_NEAR(now.y, home.y, 1) << picture->Name() << " in " << slot;
            }
            EXPECT_NEAR(left.LocalScale().x, 1.4f, 1e-4f);
            EXPECT_NEAR(centre.LocalScale().x, 1, 1e-4f);
            const std::string word = left.Require<Image>().sprite->name;
            EXPECT_EQ(s.At("Canvas/PhonicText").Require<Text>().content.substr(1), word.substr(1));
            EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.Faults();
        }
    }
}

// A picture tapped on the very frame after a resize swaps with the centre from where it is now.
TEST(NumbersLayout, ASwapOnTheFrameAfterAResizeExchangesTheNewPlaces) {
    NumbersLayout fresh({1024, 768});
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        NumbersLayout s({2400, 1080}, fps);
        s.host.RunFor(s.engine, 2);
        SceneObject& left = s.At("Canvas/PhonicObject_1");
        SceneObject& centre = s.At("Canvas/CenterPhonic");
        s.Tap(left);
        s.host.RunFor(s.engine, 1.1);
        s.host.SetScreen({1024, 768});
        s.host.Step(s.engine);
        s.Tap(centre);  // named "PhonicObject_1" now, in the left slot
        s.host.RunFor(s.engine, 1.1);
        ASSERT_EQ(centre.Name(), "CenterPhonic");
        for (auto [picture, slot] : {std::pair<SceneObject*, const char*>{&centre, "Canvas/CenterPhonic"},
                                     {&left, "Canvas/PhonicObject_1"}}) {
            const Vec2 now = CenterPixel(s.engine, *picture), home = CenterPixel(fresh.engine, fresh.At(slot));
            EXPECT_NEAR(now.x, home.x, 1) << picture->Name();
            EXPECT_NEAR(now.y, home.y, 1) << picture->Name();
        }
    }
}

}  // namespace
}  // namespace sprout
