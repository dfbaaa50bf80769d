#pragma once
// A screen built from its real layout against the recipes' ids, with the home screen's persistent
// click and music players, a headless host and the real pointer input: for tests of how a layout
// fits the screen and answers a child's taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "tests/support/RecipeIds.h"

namespace sprout {

// A screen rectangle in pixels (y down).
struct PixelRect {
    float left, top, right, bottom;
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

struct LayoutScreen {
    // `seed` feeds the engine's random numbers; the host runs `fps` frames a second.
    explicit LayoutScreen(ScreenSize screen, std::uint64_t seed = 1, int fps = 60)
        : LayoutScreen(screen, RecipeIds(), seed, fps) {}
    // On another pack, such as the built one, for layouts whose fit depends on the pictures' sizes.
    LayoutScreen(ScreenSize screen, Assets assets, std::uint64_t seed = 1, int fps = 60);

    // Loads the screen of that name and runs its first frame (publish what it reads before this).
    void Open(const std::string& screen) {
        engine.LoadScreen(screen);
        host.Step(engine);
    }
    SceneObject& At(const std::string& path) const {
        SceneObject* o = engine.FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // The pixel box around an element's rectangle, turned or not.
    PixelRect Bounds(const SceneObject& object) const { return Bounds(ElementQuad(object.Require<RectTransform>())); }
    // The pixel box around a quad of the world.
    PixelRect Bounds(const WorldQuad& quad) const;
    PixelRect Bounds(const std::string& path) const { return Bounds(At(path)); }
    // Each element at `paths` lies inside the screen and overlaps none of the others.
    void ExpectOnScreenAndApart(const std::vector<std::string>& paths) const;
    // A tap through the real hit testing at the centre of an object, run in the next frame.
    void Tap(const SceneObject& object);
    void Tap(const std::string& path) { Tap(At(path)); }
    // The name of the clip started last, or "" before any.
    std::string LastClip() const;

    Assets pack;
    LayoutLoader loader{pack, SPROUT_SOURCE_DIR "/content/layouts"};
    HeadlessHost host;
    Engine engine{host};
    PointerInput pointer{engine};
};

}  // namespace sprout
