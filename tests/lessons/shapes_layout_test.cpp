// The "Shapes" layout on the screens it must fit, from 4:3 tablets to 20:9 phones: it builds against
// the registry and the pack's ids, nothing the child sees overlaps, the ten shape buttons show their
// shapes in the catalogue's order and are big enough for a small finger, taps reach the buttons, the
// phonic pictures and the large shape, and the pack has enough phonic pictures for the slots.
#include <gtest/gtest.h>

#include "lessons/Controller_Shapes.h"
#include "lessons/PhonicController_Shapes.h"
#include "platform/ui/Image.h"
#include "tests/support/LayoutScreen.h"

namespace sprout::test {
namespace {

const char* const kShapes[] = {"circle", "square", "rectangle", "triangle", "star",
                               "oval",   "heart",  "diamond",   "crescent", "hexagon"};

// The shape tables from the pack, in item order, as the home screen publishes them.
void PublishShapes(const Assets& pack) {
    Controller_Shapes::ShapeObjectSprites = Array<const Sprite*>(pack.SpritesUnder("shapes"));
    Controller_Shapes::ShapeClips = Array<const SoundClip*>(pack.ClipsUnder("shapes"));
    Controller_Shapes::ShapePhonicSprites = Array<Array<const Sprite*>>::New();
    for (const char* shape : kShapes)
        Controller_Shapes::ShapePhonicSprites.push_back(
            Array<const Sprite*>(pack.SpritesUnder(std::string("phonics/shapes/") + shape)));
    PhonicController_Shapes::ShapePhonicClips = Array<const SoundClip*>(pack.ClipsUnder("words"));
}

struct ShapesLayout : LayoutScreen {
    explicit ShapesLayout(ScreenSize screen) : LayoutScreen(screen) {
        PublishShapes(pack);
        Open("Shapes");
    }
    Controller_Shapes& Controller() const { return At("Controller").Require<Controller_Shapes>(); }
};

TEST(ShapesLayout, NothingTheChildSeesOverlapsOnAnyScreenFromFourByThreeToTwentyByNine) {
    std::vector<std::string> stage = {
        "Canvas/ShapeImage", "Canvas/ObjectText", "Canvas/PhonicObject_1_Holder/PhonicObject_1", "Canvas/CenterPhonic_Holder/CenterPhonic",
        "Canvas/PhonicObject_3_Holder/PhonicObject_3", "Canvas/ShapeText", "Canvas/NavigationBar/Home", "Canvas/NavigationBar/Music"};
    for (int i = 0; i < 10; ++i) stage.push_back("Canvas/ShapeButtons/" + std::to_string(i));
    for (ScreenSize screen : kLayoutScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ShapesLayout s(screen);
        const auto& faults = s.engine.Log().Faults();
        ASSERT_EQ(s.engine.ActiveScreenName(), "Shapes") << (faults.empty() ? "" : faults[0]);
        s.host.RunFor(s.engine, 3);
        ASSERT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];

        s.ExpectOnScreenAndApart(stage);

        // About 1.5 cm on a 10-inch tablet, 1 cm on a phone.
        for (int i = 0; i < 10; ++i) {
            const PixelBox button = s.Bounds("Canvas/ShapeButtons/" + std::to_string(i));
            EXPECT_GE(button.Height(), screen.height / 7.0f) << i;
            EXPECT_GE(button.Width(), screen.height / 7.0f) << i;
        }
    }
}

TEST(ShapesLayout, TheButtonsShowTheShapesInOrderAndTheListsHaveMorePicturesThanSlots) {
    ShapesLayout s({1280, 800});
    const Controller_Shapes& controller = s.Controller();
    ASSERT_EQ(controller.AllBtns.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const SceneObject& button = *controller.AllBtns.at(i);
        EXPECT_EQ(button.Name(), std::to_string(i));
        EXPECT_EQ(s.At(button.Path() + "/Shape").Require<Image>().sprite->id, "shapes/" + std::to_string(i));
    }
    EXPECT_EQ(controller.CenterPhonic->Name(), "CenterPhonic");
    for (const ObjectRef& slot : controller.ShapePhonics)
        EXPECT_NE(slot->Parent()->Name(), "Canvas") << "a reset shrinks the slot's own parent";
    const size_t slots = controller.ShapePhonics.size();
    int roomy = 0;
    for (int i = 0; i < 10; ++i) {
        const size_t pictures = Controller_Shapes::ShapePhonicSprites.at(i).size();
        EXPECT_GE(pictures, slots) << kShapes[i];
        roomy += pictures > slots;
    }
    EXPECT_GE(roomy, 8) << "most shapes must have more pictures than slots, so presentations differ";
}

TEST(ShapesLayout, TapsReachTheShapesThePicturesAndTheLargeShape) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ShapesLayout s(screen);
        s.host.RunFor(s.engine, 2.5);
        for (int i : {9, 4, 5}) {  // the last, and the two ends of the rows
            s.Tap("Canvas/ShapeButtons/" + std::to_string(i));
            EXPECT_EQ(s.LastClip(), std::to_string(i));
            s.host.RunFor(s.engine, 2.6);
        }
        s.Tap("Canvas/CenterPhonic_Holder/CenterPhonic");
        EXPECT_EQ(s.LastClip(), s.At("Canvas/CenterPhonic_Holder/CenterPhonic").Require<Image>().sprite->name);
        s.host.RunFor(s.engine, 1.6);
        s.Tap("Canvas/ShapeImage");
        EXPECT_EQ(s.LastClip(), "5");
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

}  // namespace
}  // namespace sprout::test
