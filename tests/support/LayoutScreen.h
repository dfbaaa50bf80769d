#pragma once
// A screen built from its real layout against the recipes' ids, with the home screen's persistent
// click, effects and music players (the music stepping back under words), a headless host and the
// real pointer input: for tests of how a layout fits the screen and answers a child's taps.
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
#include "tests/support/PixelBox.h"
#include "tests/support/RecipeIds.h"

namespace sprout {

// The screens every layout must fit, from 4:3 tablets to 20:9 phones.
inline const ScreenSize kLayoutScreens[] = {{1024, 768},  {2732, 2048}, {1280, 800},
                                            {1920, 1080}, {2400, 1080}, {3200, 1440}};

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
    PixelBox Bounds(const SceneObject& object) const { return Bounds(ElementQuad(object.Require<RectTransform>())); }
    // The pixel box around a quad of the world.
    PixelBox Bounds(const WorldQuad& quad) const;
    PixelBox Bounds(const std::string& path) const { return Bounds(At(path)); }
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
