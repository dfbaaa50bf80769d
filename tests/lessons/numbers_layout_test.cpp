// The "Numbers" layout on the screens it must fit, from 4:3 tablets to 20:9 phones: it builds against
// the registry and the pack's ids, nothing the child sees overlaps or leaves the screen, the ten
// number buttons are big enough for a small finger, and real taps reach the numbers and the pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "lessons/Controller_Numbers.h"
#include "lessons/PhonicController_Number.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/Text.h"
#include "tests/support/RecipeIds.h"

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

// A screen rectangle in pixels (y down).
struct PixelRect {
    float left, top, right, bottom;
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

struct NumbersLayout {
    explicit NumbersLayout(ScreenSize screen) : host(60, screen) {
        PublishNumbers(pack);
        engine.SetScreenFinder(loader.Finder());
        // The home screen's persistent click and music players.
        for (const char* player : {"AudioObject", "BgMusic"}) {
            SceneObject& object = engine.CreateObject(player);
            object.AddComponent<SoundPlayer>();
            engine.KeepAcrossLoads(object);
        }
        engine.LoadScreen("Numbers");
        host.Step(engine);
    }

    SceneObject& At(const std::string& path) const {
        SceneObject* o = engine.FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    PixelRect Rect(SceneObject& object) const {
        const WorldQuad quad = ElementQuad(object.Require<RectTransform>());
        Vec2 a = WorldToPixel(engine, quad.corners[0]), b = WorldToPixel(engine, quad.corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    PixelRect Rect(const std::string& path) const { return Rect(At(path)); }
    // A tap through the real hit testing at the centre of an object, run in the next frame.
    void Tap(SceneObject& object) {
        const Vec2 pixel = CenterPixel(engine, object);
        pointer.Press(0, pixel);
        pointer.Release(0, pixel);
        host.Step(engine);
    }
    std::string LastClip() const {
        auto sounds = host.EventsOf("sound");
        return sounds.empty() ? "" : sounds.back()["clip"].get<std::string>();
    }
    std::string Faults() {
        const auto faults = engine.Log().Faults();
        return faults.empty() ? "" : faults[0];
    }

    Assets pack = RecipeIds();
    LayoutLoader loader{pack, SPROUT_SOURCE_DIR "/content/layouts"};
    HeadlessHost host;
    Engine engine{host};
    PointerInput pointer{engine};
};

const ScreenSize kScreens[] = {{1024, 768}, {2732, 2048}, {1280, 800}, {1920, 1080}, {2400, 1080}, {3200, 1440}};

// The pictures are checked at their full size, the centre one scaled up: a swap only exchanges
// these footprints, so they never overlap after one either.
TEST(NumbersLayout, NothingTheChildSeesOverlapsOnAnyScreenFromFourByThreeToTwentyByNine) {
    const char* const stage[] = {
        "Canvas/NumberImage", "Canvas/ObjectText", "Canvas/PhonicObject_1", "Canvas/CenterPhonic",
        "Canvas/PhonicObject_3", "Canvas/PhonicText", "Canvas/NumberRow", "Canvas/NavigationBar/Home",
        "Canvas/NavigationBar/Music"};
    for (ScreenSize screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        NumbersLayout s(screen);
        ASSERT_EQ(s.engine.ActiveScreenName(), "Numbers") << s.Faults();
        s.host.RunFor(s.engine, 2);
        ASSERT_TRUE(s.engine.Log().Faults().empty()) << s.Faults();
        EXPECT_EQ(s.At("Canvas/CenterPhonic").LocalScale(), (Vec3{1.4f, 1.4f, 1.4f})) << "the swap's centre scale";
        EXPECT_EQ(s.At("Canvas/PhonicObject_1").LocalScale(), (Vec3{1, 1, 1})) << "the swap's side scale";

        std::vector<PixelRect> rects;
        for (const char* path : stage) {
            const PixelRect r = s.Rect(path);
            EXPECT_GE(r.left, 0) << path;
            EXPECT_GE(r.top, 0) << path;
            EXPECT_LE(r.right, screen.width) << path;
            EXPECT_LE(r.bottom, screen.height) << path;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << stage[i] << " and " << stage[j];

        // All ten in one row: about 1.8 cm on a 4:3 tablet, 1 cm on a 20:9 phone.
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        const float least = screen.height / (aspect < 1.5f ? 8.5f : 7.0f);
        const auto& buttons = s.engine.Find("Controller")->Require<Controller_Numbers>().AllButtons;
        ASSERT_EQ(buttons.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SceneObject& button = *buttons.at(i);
            EXPECT_EQ(button.Name(), std::to_string(i));
            const PixelRect r = s.Rect(button);
            EXPECT_GE(std::min(r.Width(), r.Height()), least) << "button " << i;
            EXPECT_GE(r.left, 0) << "button " << i;
            EXPECT_LE(r.right, screen.width) << "button " << i;
            if (i > 0) {
                EXPECT_FALSE(r.Overlaps(s.Rect(*buttons.at(i - 1)))) << "button " << i;
            }
        }
    }
}

TEST(NumbersLayout, TapsReachTheNumbersTheLargeNumberAndThePictures) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        NumbersLayout s(screen);
        s.host.RunFor(s.engine, 2);
        s.Tap(s.At("Canvas/NumberRow/9"));
        EXPECT_EQ(s.LastClip(), "10");
        EXPECT_EQ(s.At("Canvas/NumberImage").Require<Image>().sprite->name, "10");
        EXPECT_EQ(s.At("Canvas/ObjectText").Require<Text>().content, "Ten");
        s.host.RunFor(s.engine, 2);
        s.Tap(s.At("Canvas/NumberImage"));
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
    s.Tap(s.At("Canvas/PhonicObject_1"));
    s.host.RunFor(s.engine, 1.1);
    s.host.SetScreen({1024, 768});
    s.host.RunFor(s.engine, 0.5);
    s.Tap(s.At("Canvas/NumberRow/4"));
    s.host.RunFor(s.engine, 1);
    for (const char* path : {"Canvas/PhonicObject_1", "Canvas/CenterPhonic", "Canvas/PhonicObject_3"}) {
        const Vec2 now = CenterPixel(s.engine, s.At(path)), home = CenterPixel(fresh.engine, fresh.At(path));
        EXPECT_NEAR(now.x, home.x, 1) << path;
        EXPECT_NEAR(now.y, home.y, 1) << path;
    }
    EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.Faults();
}

}  // namespace
}  // namespace sprout
