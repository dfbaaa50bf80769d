// The "Colors" layout and its content on the screens it must fit, from 4:3 tablets to 20:9 phones: it
// builds against the registry and the pack's ids, nothing the child sees overlaps, the colour buttons
// are big enough for a small finger and show their colours in order, and taps reach the buttons, the
// picture and the phonic pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "lessons/Controller_Colors.h"
#include "lessons/PhonicController_Colors.h"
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

const char* const kColorFolders[] = {"red", "blue", "green", "brown", "orange", "pink", "purple", "yellow", "white", "black"};

// The colour tables from the pack, in item order, as the home screen publishes them.
void PublishColors(const Assets& pack) {
    Controller_Colors::ColorObjectSprites = Array<const Sprite*>(pack.SpritesUnder("colors"));
    Controller_Colors::ColorClips = Array<const SoundClip*>(pack.ClipsUnder("colors"));
    Controller_Colors::PhonicSpritesColors = Array<Array<const Sprite*>>::New();
    for (const char* folder : kColorFolders)
        Controller_Colors::PhonicSpritesColors.push_back(
            Array<const Sprite*>(pack.SpritesUnder(std::string("phonics/colors/") + folder)));
    PhonicController_Colors::ColorPhonicClips = Array<const SoundClip*>(pack.ClipsUnder("words"));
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

struct ColorsLayout {
    explicit ColorsLayout(ScreenSize screen) : host(60, screen) {
        PublishColors(pack);
        engine.SetScreenFinder(loader.Finder());
        // The home screen's persistent click and music players.
        for (const char* player : {"AudioObject", "BgMusic"}) {
            SceneObject& object = engine.CreateObject(player);
            object.AddComponent<SoundPlayer>();
            engine.KeepAcrossLoads(object);
        }
        engine.LoadScreen("Colors");
        host.Step(engine);
    }

    SceneObject& At(const std::string& path) const {
        SceneObject* o = engine.FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    PixelRect Rect(const std::string& path) const {
        const WorldQuad quad = ElementQuad(At(path).Require<RectTransform>());
        Vec2 a = WorldToPixel(engine, quad.corners[0]), b = WorldToPixel(engine, quad.corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // A tap through the real hit testing at the centre of an object, run in the next frame.
    void Tap(const std::string& path) {
        const Vec2 pixel = CenterPixel(engine, At(path));
        pointer.Press(0, pixel);
        pointer.Release(0, pixel);
        host.Step(engine);
    }
    std::string LastClip() const {
        auto sounds = host.EventsOf("sound");
        return sounds.empty() ? "" : sounds.back()["clip"].get<std::string>();
    }

    Assets pack = RecipeIds();
    LayoutLoader loader{pack, SPROUT_SOURCE_DIR "/content/layouts"};
    HeadlessHost host;
    Engine engine{host};
    PointerInput pointer{engine};
};

const ScreenSize kScreens[] = {{1024, 768}, {2732, 2048}, {1280, 800}, {1920, 1080}, {2400, 1080}, {3200, 1440}};
const std::string kSlots[] = {"Canvas/PhonicObject_1_Holder/PhonicObject_1", "Canvas/CenterPhonic_Holder/CenterPhonic",
                              "Canvas/PhonicObject_3_Holder/PhonicObject_3"};

TEST(ColorsLayout, NothingTheChildSeesOverlapsOnAnyScreenFromFourByThreeToTwentyByNine) {
    std::vector<std::string> stage = {"Canvas/ColorImage", "Canvas/ObjectText", "Canvas/ColorText",
                                      "Canvas/NavigationBar/Home", "Canvas/NavigationBar/Music"};
    stage.insert(stage.end(), std::begin(kSlots), std::end(kSlots));
    for (int i = 0; i < 10; ++i) stage.push_back("Canvas/ColorButtons/" + std::to_string(i));
    for (ScreenSize screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ColorsLayout s(screen);
        const auto& faults = s.engine.Log().Faults();
        ASSERT_EQ(s.engine.ActiveScreenName(), "Colors") << (faults.empty() ? "" : faults[0]);
        s.host.RunFor(s.engine, 3);
        ASSERT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];

        std::vector<PixelRect> rects;
        for (const std::string& path : stage) {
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

        // About 1.5 cm on a 10-inch tablet, 1 cm on a phone.
        for (int i = 0; i < 10; ++i) {
            const PixelRect button = s.Rect("Canvas/ColorButtons/" + std::to_string(i));
            EXPECT_GE(button.Height(), screen.height / 7.0f) << i;
            EXPECT_GE(button.Width(), screen.height / 7.0f) << i;
        }
    }
}

TEST(ColorsLayout, TheButtonsShowTheirColoursInOrderAndEveryColourHasPicturesForEverySlot) {
    ColorsLayout s({1280, 800});
    const Controller_Colors& controller = s.At("Controller").Require<Controller_Colors>();
    ASSERT_EQ(controller.AllBtns.size(), 10u);
    ASSERT_EQ(Controller_Colors::ColorObjectSprites.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const SceneObject& button = *controller.AllBtns.at(i);
        EXPECT_EQ(button.Name(), std::to_string(i));
        EXPECT_EQ(button.Require<Image>().sprite, Controller_Colors::ColorObjectSprites.at(i)) << "button " << i;
        EXPECT_EQ(Controller_Colors::ColorObjectSprites.at(i)->name, std::to_string(i));
        EXPECT_EQ(Controller_Colors::ColorClips.at(i)->name, std::to_string(i));
        EXPECT_GE(Controller_Colors::PhonicSpritesColors.at(i).size(), controller.ColorPhonics.size()) << kColorFolders[i];
    }
    ASSERT_EQ(controller.ColorPhonics.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const SceneObject& slot = *controller.ColorPhonics.at(i);
        EXPECT_EQ(slot.Path(), kSlots[i]);
        EXPECT_NE(slot.Parent()->Name(), "Canvas") << "a reset shrinks the slot's own parent";
    }
}

TEST(ColorsLayout, TapsReachTheColoursThePictureAndThePhonicPictures) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ColorsLayout s(screen);
        s.host.RunFor(s.engine, 2.5);
        s.Tap("Canvas/ColorButtons/9");
        EXPECT_EQ(s.LastClip(), "9");
        EXPECT_EQ(s.At("Canvas/ColorImage").Require<Image>().sprite->name, "9");
        s.host.RunFor(s.engine, 3);
        EXPECT_EQ(s.At("Canvas/ObjectText").Require<Text>().content, "Black");
        s.Tap(kSlots[1]);
        EXPECT_EQ(s.LastClip(), s.At(kSlots[1]).Require<Image>().sprite->name);
        s.host.RunFor(s.engine, 2);
        s.Tap("Canvas/ColorImage");
        EXPECT_EQ(s.LastClip(), "9");
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

}  // namespace
}  // namespace sprout
