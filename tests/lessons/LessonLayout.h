#pragma once
// A lesson's real layout, built headless against the registry and the ids of the recipes, with the
// home screen's persistent click and music players: for tests of what fits where on which screen and
// of taps through the real hit testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "tests/support/RecipeIds.h"

namespace sprout::test {

// A screen rectangle in pixels (y down).
struct PixelRect {
    float left, top, right, bottom;
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

// A name for a screen size in test traces: "1024x768".
inline std::string Named(ScreenSize screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// The screens a lesson must fit, from 4:3 tablets to 20:9 phones.
inline const ScreenSize kLessonScreens[] = {{1024, 768}, {2732, 2048}, {1280, 800},
                                            {1920, 1080}, {2400, 1080}, {3200, 1440}};

// The screen `name` loaded on a `screen` of pixels; its first frame has run. `publish` fills the
// catalogue tables that the screen reads (from Pack()), as the home screen would, before it loads.
struct LessonLayout {
    LessonLayout(const std::string& name, ScreenSize screen, void (*publish)()) : host(60, screen) {
        publish();
        engine.SetScreenFinder(loader.Finder());
        for (const char* player : {"AudioObject", "BgMusic"}) {
            SceneObject& object = engine.CreateObject(player);
            object.AddComponent<SoundPlayer>();
            engine.KeepAcrossLoads(object);
        }
        engine.LoadScreen(name);
        host.Step(engine);
    }

    SceneObject& At(const std::string& path) const {
        SceneObject* o = engine.FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Where the element at `path` is drawn, in pixels.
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
    // Each element at `paths` lies wholly on the screen and overlaps none of the others.
    void ExpectOnScreenAndApart(const std::vector<std::string>& paths) const {
        const ScreenSize screen = host.Screen();
        std::vector<PixelRect> rects;
        for (const auto& path : paths) {
            const PixelRect r = Rect(path);
            EXPECT_GE(r.left, 0) << path;
            EXPECT_GE(r.top, 0) << path;
            EXPECT_LE(r.right, screen.width) << path;
            EXPECT_LE(r.bottom, screen.height) << path;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << paths[i] << " and " << paths[j];
    }
    // The element at `path` is big enough for a small finger: about 1.5 cm on a 10-inch tablet, 1 cm
    // on a phone.
    void ExpectFingerSized(const std::string& path) const {
        const PixelRect r = Rect(path);
        const float least = static_cast<float>(host.Screen().height) / 7.0f;
        EXPECT_GE(r.Height(), least) << path;
        EXPECT_GE(r.Width(), least) << path;
    }
    // The name of the clip started last, or "" when none was.
    std::string LastClip() const {
        auto sounds = host.EventsOf("sound");
        return sounds.empty() ? "" : sounds.back()["clip"].get<std::string>();
    }

    // The ids of the recipes, made once for every test of the run.
    static const Assets& Pack() {
        static const Assets pack = RecipeIds();
        return pack;
    }

    LayoutLoader loader{Pack(), SPROUT_SOURCE_DIR "/content/layouts"};
    HeadlessHost host;
    Engine engine{host};
    PointerInput pointer{engine};
};

}  // namespace sprout::test
