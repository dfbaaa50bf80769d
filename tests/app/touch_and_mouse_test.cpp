// SDL's touch and mouse events as the app's pointer input: taps by mouse and by finger, fingers apart,
// and no touch counted twice through SDL's mouse emulation.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/TouchAndMouse.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sprout {
namespace {

class PressLog : public Behaviour {
    SPROUT_COMPONENT(PressLog)
public:
    void Pressed(ObjectRef button) { Log(button->Name()); }
};
SPROUT_REGISTER(PressLog) { type.Operation("Pressed", &PressLog::Pressed); }

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Two buttons on a 1000x500 screen: "Left" around pixel (250, 250), "Right" around (750, 250).
struct TouchAndMouseTest : ::testing::Test {
    TouchAndMouseTest() {
        engine.AddScreen("Buttons", [](SceneObject& root) {
            root.AddChild("Camera").AddComponent<Camera>();
            SceneObject& log = root.AddChild("Log");
            log.AddComponent<PressLog>();
            SceneObject& canvas = root.AddChild("Canvas");
            canvas.AddComponent<Canvas>().referenceHeight = 500;
            for (auto [name, x] : {std::pair{"Left", -250.0f}, std::pair{"Right", 250.0f}}) {
                SceneObject& o = canvas.AddChild(name);
                auto& rect = o.AddComponent<RectTransform>();
                rect.size = {200, 200};
                rect.offset = {x, 0};
                o.AddComponent<Image>();
                o.AddComponent<Button>().onPress.push_back(
                    {log.Ref(),
                     "PressLog",
                     TypeRegistry::Global().Find("PressLog")->FindOperation("Pressed"),
                     {o.Ref(), 0}});
            }
        });
        engine.LoadScreen("Buttons");
        host.Step(engine);
    }
    // Feeds events at 1 pixel per window point, then runs a frame; returns what was pressed.
    std::vector<std::string> Feed(std::initializer_list<SDL_Event> events, Vec2 pixelsPerPoint = {1, 1}) {
        for (const auto& e : events) input.Feed(e, host.Screen(), pixelsPerPoint);
        host.Step(engine);
        std::vector<std::string> lines = engine.Log().Lines();
        std::vector<std::string> pressed(lines.begin() + static_cast<long>(seen), lines.end());
        seen = lines.size();
        return pressed;
    }

    HeadlessHost host{60, {1000, 500}};
    Engine engine{host};
    PointerInput pointer{engine};
    TouchAndMouse input{pointer};
    size_t seen = 0;
};

using Names = std::vector<std::string>;

TEST_F(TouchAndMouseTest, AMouseClickIsATap) {
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 250, 250), Mouse(SDL_MOUSEMOTION, 255, 252),
                    Mouse(SDL_MOUSEBUTTONUP, 255, 252)}),
              Names{"Left"});
    // Window points are scaled to pixels on a high-density screen.
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 375, 125), Mouse(SDL_MOUSEBUTTONUP, 375, 125)}, {2, 2}), Names{"Right"});
}

TEST_F(TouchAndMouseTest, ATouchCountsOnceThoughSdlAlsoMakesAMouseClickOfIt) {
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 250, 250, SDL_TOUCH_MOUSEID),
                    Finger(SDL_FINGERUP, 11, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 250, 250, SDL_TOUCH_MOUSEID)}),
              Names{"Left"});
}

TEST_F(TouchAndMouseTest, EachFingerMakesItsOwnTap) {
    // Both fingers down, then both up: two taps, each on its own button.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 101, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 202, 0.75f, 0.5f),
                    Finger(SDL_FINGERUP, 101, 0.25f, 0.5f), Finger(SDL_FINGERUP, 202, 0.75f, 0.5f)}),
              (Names{"Left", "Right"}));
    // A finger that slides from one button to the other presses neither.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
                    Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), Finger(SDL_FINGERUP, 7, 0.75f, 0.5f)}),
              Names{});
}

}  // namespace
}  // namespace sprout
