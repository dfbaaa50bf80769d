// The "Numbers_Counting" layout with the real asset pack on the screens it must fit, from 4:3 tablets
// to 20:9 phones: for every kind and every number the objects, with their numerals and their shake,
// stay whole on the screen, apart from each other and off the buttons; taps reach every object; and
// the home screen and the numbers menu lead here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "counting/Contreller_Counting.h"
#include "counting/ObjectCounter.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {
namespace {

const std::string kPack = SPROUT_BUILD_DIR "/assets";
// How far a shake may carry an object, in world units.
constexpr float kShake = 0.1f;

// A screen rectangle in pixels (y down).
struct PixelRect {
    float left, top, right, bottom;
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    PixelRect Union(const PixelRect& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    PixelRect Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
    float Height() const { return bottom - top; }
};

struct CountingLayout {
    explicit CountingLayout(ScreenSize screen) : host(60, screen) {
        ObjectCounter::CountSounds = Array<const SoundClip*>(pack->ClipsUnder("numbers"));
        Contreller_Counting::CountImages = Array<const Sprite*>(pack->SpritesUnder("count"));
        engine.SetScreenFinder(loader.Finder());
        for (const char* player : {"AudioObject", "BgMusic"}) {
            SceneObject& object = engine.CreateObject(player);
            object.AddComponent<SoundPlayer>();
            engine.KeepAcrossLoads(object);
        }
    }
    void Open(const std::string& screen) {
        engine.LoadScreen(screen);
        host.Step(engine);
    }

    SceneObject& At(const std::string& path) const {
        SceneObject* o = engine.FindPath(path);
        if (!o) throw Fault("no object " + path);
        return *o;
    }
    PixelRect Rect(const WorldQuad& quad) const {
        Vec2 a = WorldToPixel(engine, quad.corners[0]), b = WorldToPixel(engine, quad.corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    PixelRect Rect(const std::string& path) const { return Rect(ElementQuad(At(path).Require<RectTransform>())); }
    // A press and release at a pixel, run in the next frame.
    void TapPixel(Vec2 pixel) {
        pointer.Press(0, pixel);
        pointer.Release(0, pixel);
        host.Step(engine);
    }
    void Tap(const std::string& path) { TapPixel(CenterPixel(engine, At(path))); }
    // Presses a number button directly (the screen's taps are tested elsewhere).
    void Pick(int button) {
        Button& b = At("Canvas/Numbers/" + std::to_string(button)).Require<Button>();
        engine.QueueInput([&b] { b.Press(); });
        host.Step(engine);
    }
    const Array<ObjectRef>& Board() const { return At("Controller").Require<Contreller_Counting>().Instantiated; }

    std::unique_ptr<Assets> pack = std::make_unique<Assets>(Assets::LoadFromFolder(kPack));
    LayoutLoader loader{*pack, SPROUT_SOURCE_DIR "/content/layouts"};
    HeadlessHost host;
    Engine engine{host};
    PointerInput pointer{engine};
};

const ScreenSize kScreens[] = {{1024, 768}, {2732, 2048}, {1280, 800}, {1350, 1000},
                               {1920, 1080}, {2400, 1080}, {3200, 1440}};

class CountingLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kPack + "/pack.json")) GTEST_SKIP() << "no asset pack in " << kPack;
    }
};

TEST_F(CountingLayoutTest, EveryBoardOfEveryKindStaysWholeApartAndOffTheButtonsWithReadableNumerals) {
    for (ScreenSize screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        CountingLayout s(screen);
        s.Open("Numbers_Counting");
        ASSERT_EQ(s.engine.ActiveScreenName(), "Numbers_Counting");
        s.host.Step(s.engine);
        std::vector<PixelRect> fixed;
        for (int i = 0; i < 10; ++i) {
            fixed.push_back(s.Rect("Canvas/Numbers/" + std::to_string(i)));
            EXPECT_GE(fixed.back().Height(), screen.height / 9.0f) << "a button big enough for a small finger";
        }
        fixed.push_back(s.Rect("Canvas/NavigationBar/Home"));
        fixed.push_back(s.Rect("Canvas/NavigationBar/Music"));
        const Sprite& widestNumeral = *s.pack->FindSprite("numerals/10");
        const float shake = s.Rect(CenteredQuad(s.At("Main Camera"), {2 * kShake, 2 * kShake})).Height() / 2;

        const std::vector<const Sprite*> kinds = s.pack->SpritesUnder("count");
        ASSERT_GE(kinds.size(), 10u);
        float smallestNumeral = 1e9f;
        for (const Sprite* kind : kinds) {
            Contreller_Counting::CountImages = Array<const Sprite*>{kind};
            for (int button = 0; button < 10; ++button) {
                SCOPED_TRACE(kind->name + " on button " + std::to_string(button));
                s.Pick(button);
                std::vector<PixelRect> objects;
                for (const ObjectRef& object : s.Board()) {
                    const PixelRect numeral =
                        s.Rect(CenteredQuad(object->Child(0), {widestNumeral.width, widestNumeral.height}));
                    smallestNumeral = std::min(smallestNumeral, numeral.Height());
                    const PixelRect r =
                        s.Rect(CenteredQuad(*object, object->Require<TapBox>().size)).Union(numeral).Grown(shake);
                    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.width && r.bottom <= screen.height)
                        << "object " << objects.size() << " leaves the screen";
                    for (size_t j = 0; j < objects.size(); ++j)
                        EXPECT_FALSE(r.Overlaps(objects[j])) << "objects " << j << " and " << objects.size();
                    for (const PixelRect& f : fixed) EXPECT_FALSE(r.Overlaps(f)) << "object " << objects.size() << " on a button";
                    objects.push_back(r);
                }
                ASSERT_EQ(objects.size(), static_cast<size_t>(button + 1));
            }
        }
        EXPECT_GE(smallestNumeral, screen.height / 20.0f) << "the smallest numeral";
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

TEST_F(CountingLayoutTest, TapsReachEveryObjectAndCountThemInTapOrder) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        CountingLayout s(screen);
        s.Open("Numbers_Counting");
        s.host.Step(s.engine);
        s.Tap("Canvas/Numbers/9");
        ASSERT_EQ(s.Board().size(), 10u);
        EXPECT_FALSE(s.At("Canvas/Prompt").ActiveSelf());
        s.host.ClearEvents();
        const int order[] = {9, 0, 4, 5, 1, 8, 2, 7, 3, 6};
        for (int i : order) s.TapPixel(CenterPixel(s.engine, *s.Board().at(i)));
        std::vector<std::string> heard;
        for (const auto& e : s.host.EventsOf("sound")) heard.push_back(e["clip"]);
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
        s.host.Step(s.engine);
        ASSERT_EQ(s.engine.ActiveScreenName(), "Numbers_Counting");
        s.host.Step(s.engine);
        EXPECT_TRUE(s.At("Canvas/Prompt").ActiveSelf());
        EXPECT_TRUE(s.Board().empty());
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

}  // namespace
}  // namespace sprout
