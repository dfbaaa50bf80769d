// Screen fitting: the camera size chosen from the screen's pixel size.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/CameraResize.h"
#include "shell/MoveBtnScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sprout {
namespace {

TEST(CameraResize, ChoosesTheSizeFromTheRoundedAspect) {
    struct Case {
        int width, height;
        const char* logged;
        float size;
    } cases[] = {
        {1024, 768, "1.33", 7},  {2732, 2048, "1.33", 7},  {1340, 1000, "1.34", 7},   {1335, 1000, "1.34", 7},
        {1345, 1000, "1.35", 5.5f}, {1280, 800, "1.6", 5.5f}, {1920, 1080, "1.78", 5.5f}, {2400, 1080, "2.22", 5.5f},
        {768, 1024, "0.75", 7},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        HeadlessHost host(60, {c.width, c.height});
        Engine engine(host);
        engine.AddScreen("S", [](SceneObject& root) {
            auto& camera = root.AddChild("Camera");
            camera.AddComponent<Camera>();
            camera.AddComponent<CameraResize>();
        });
        engine.LoadScreen("S");
        host.Step(engine);
        std::vector<std::string> expected{c.logged};
        if (c.size == 5.5f) expected.push_back("eLSE");
        EXPECT_EQ(engine.Log().Lines(), expected);
        EXPECT_EQ(engine.MainCamera()->orthographicSize, c.size);
        EXPECT_EQ(CameraResize::aspect, std::stof(c.logged));
    }
}

TEST(CameraResize, AScreenWithoutCameraIsAFault) {
    HeadlessHost host;
    Engine engine(host);
    engine.AddScreen("S", [](SceneObject& root) { root.AddChild("Fit").AddComponent<CameraResize>(); });
    engine.LoadScreen("S");
    host.Step(engine);
    EXPECT_EQ(engine.Log().Faults(),
              std::vector<std::string>{"CameraResize.OnFirstFrame on \"Fit\": the screen has no camera"});
}

// The button starts at its marker on the first frame and is back at its layout place a second later.
TEST(MoveBtnScript, SlidesInFromItsMarkerOverOneSecond) {
    HeadlessHost host;
    Engine engine(host);
    engine.AddScreen("S", [](SceneObject& root) {
        auto& marker = root.AddChild("Marker");
        marker.SetLocalPosition({-9, -3, 0});
        auto& button = root.AddChild("Button");
        button.SetLocalPosition({2, -3, 0});
        button.AddComponent<MoveBtnScript>().MoveFromPos = marker.Ref();
    });
    engine.LoadScreen("S");
    host.Step(engine);
    SceneObject& button = *engine.FindPath("Button");
    EXPECT_EQ(button.Position(), (Vec3{-9, -3, 0}));
    host.RunFor(engine, 0.5);
    EXPECT_GT(button.Position().x, 1.5f) << "ease-out: most of the way after half the time";
    EXPECT_LT(button.Position().x, 2.0f);
    host.RunFor(engine, 0.5);
    EXPECT_EQ(button.Position(), (Vec3{2, -3, 0}));
}

// On a 4:3 screen the camera grows on the first frame; a button on a canvas still slides in from its
// marker's place on the fitted canvas and ends where the fitted canvas puts it.
TEST(MoveBtnScript, SlidesBetweenThePlacesOfTheFittedCanvas) {
    HeadlessHost host(60, {1024, 768});
    Engine engine(host);
    engine.AddScreen("S", [](SceneObject& root) {
        auto& camera = root.AddChild("Camera");
        camera.AddComponent<Camera>();
        camera.AddComponent<CameraResize>();
        auto& canvas = root.AddChild("Canvas");
        canvas.AddComponent<Canvas>();
        auto& marker = canvas.AddChild("Marker");
        marker.AddComponent<RectTransform>().offset = {-900, 0};
        auto& button = canvas.AddChild("Button");
        button.AddComponent<RectTransform>().offset = {300, 200};
        button.AddComponent<MoveBtnScript>().MoveFromPos = marker.Ref();
    });
    engine.LoadScreen("S");
    host.Step(engine);
    ASSERT_EQ(engine.MainCamera()->orthographicSize, 7);
    const float unit = 14.0f / 1080;  // world units per canvas unit at camera size 7
    SceneObject& button = *engine.FindPath("Canvas/Button");
    EXPECT_NEAR(button.Position().x, -900 * unit, 1e-4);
    host.RunFor(engine, 1.0);
    EXPECT_NEAR(button.Position().x, 300 * unit, 1e-4);
    EXPECT_NEAR(button.Position().y, 200 * unit, 1e-4);
}

}  // namespace
}  // namespace sprout
