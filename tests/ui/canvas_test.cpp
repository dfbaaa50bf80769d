// Canvases and rectangles: one layout fits 4:3 and 20:9 screens, and is placed again when the screen
// or the camera changes.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessHost.h"
#include "platform/ui/ScreenSpace.h"
#include "tests/support/PixelBox.h"
#include "tests/ui/UiScene.h"

namespace sprout {
namespace {

using test::AddElement;

// Each test starts from a freshly built screen whose elements cover the kinds of anchoring: a
// corner, a stretched edge, the centre, a nested child and the full canvas.
struct CanvasTest : ::testing::Test {
    void SetUp() override {
        engine.AddScreen("Anchors", [](SceneObject& root) {
            test::AddCamera(root);
            SceneObject& canvas = test::AddCanvas(root, "Canvas");
            // The pivot is the element's own top right corner, so it sits 40 units in from both
            // edges: right at 1440 - 40 = 1400, left at 1400 - 160 = 1240.
            AddElement(canvas, "TopRight", {1, 1}, {1, 1}, {-40, -40}, {160, 160});
            // Between separate anchors the size is added to the span: 1440 - 40 = 1400 wide,
            // leaving 20 at each side.
            AddElement(canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 100});
            SceneObject& centre = AddElement(canvas, "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
            // Anchored to its parent's top left corner, so it must move with Centre and not with
            // the canvas.
            AddElement(centre, "Corner", {0, 1}, {0, 1}, {0, 0}, {20, 20});
            AddElement(canvas, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        });
        engine.LoadScreen("Anchors");
        // Runs a frame so that the tests measure a screen already laid out.
        host.Step(engine);
    }
    PixelBox Pixels(const std::string& path) {
        SceneObject* element = engine.FindPath("Canvas/" + path);
        if (!element) throw std::runtime_error("no element " + path);
        WorldQuad quad = ElementQuad(element->Require<RectTransform>());
        // Canvas y runs up and pixel y down, so the top edge comes from the top right corner and
        // the bottom edge from the bottom left.
        Vec2 bottomLeft = WorldToPixel(engine, quad.corners[0]), topRight = WorldToPixel(engine, quad.corners[2]);
        return {bottomLeft.x, topRight.y, topRight.x, bottomLeft.y};
    }
    void ExpectPixels(const std::string& path, PixelBox expected) {
        SCOPED_TRACE(path);
        PixelBox got = Pixels(path);
        EXPECT_NEAR(got.left, expected.left, 0.05);
        EXPECT_NEAR(got.top, expected.top, 0.05);
        EXPECT_NEAR(got.right, expected.right, 0.05);
        EXPECT_NEAR(got.bottom, expected.bottom, 0.05);
    }
    // A screen 1080 pixels high makes one canvas unit one pixel.
    HeadlessHost host{60, {1440, 1080}};
    // Declared after the host it is built on, as members are constructed in order and destroyed in
    // reverse.
    Engine engine{host};
};

TEST_F(CanvasTest, AnchorsAtFourToThree) {
    EXPECT_EQ(engine.FindPath("Canvas")->Require<Canvas>().Size(), (Vec2{1440, 1080}));
    ExpectPixels("TopRight", {1240, 40, 1400, 200});
    ExpectPixels("Bar", {20, 960, 1420, 1060});
    ExpectPixels("Centre", {620, 490, 820, 590});
    ExpectPixels("Centre/Corner", {620, 490, 640, 510});
    ExpectPixels("Full", {0, 0, 1440, 1080});
}

// The height stays 1080, so only horizontal places change: Centre moves to 2400 / 2 = 1200 and
// spans 1100 to 1300, while the margins at the edges stay the same.
TEST_F(CanvasTest, AnchorsAtTwentyToNineAfterAResize) {
    host.SetScreen({2400, 1080});
    host.Step(engine);
    EXPECT_EQ(engine.FindPath("Canvas")->Require<Canvas>().Size(), (Vec2{2400, 1080}));
    ExpectPixels("TopRight", {2200, 40, 2360, 200});
    ExpectPixels("Bar", {20, 960, 2380, 1060});
    ExpectPixels("Centre", {1100, 490, 1300, 590});
    ExpectPixels("Centre/Corner", {1100, 490, 1120, 510});
    ExpectPixels("Full", {0, 0, 2400, 1080});
}

TEST_F(CanvasTest, FollowsTheCameraWhenItsSizeChanges) {
    engine.MainCamera()->orthographicSize = 10;
    host.Step(engine);
    // The canvas covers the larger view: the same pixels, twice the world units.
    ExpectPixels("TopRight", {1240, 40, 1400, 200});
    // The view is now 2 x 10 = 20 world units high over 1080 canvas units; at size 5 it was 10
    // over 1080.
    EXPECT_NEAR(engine.FindPath("Canvas")->LossyScale().x, 20.0f / 1080, 1e-7);
    WorldQuad full = ElementQuad(engine.FindPath("Canvas/Full")->Require<RectTransform>());
    // With the camera centred on the origin, the top edge lies one orthographic size up.
    EXPECT_NEAR(full.corners[2].y, 10, 1e-4);
}

}  // namespace
}  // namespace sprout
