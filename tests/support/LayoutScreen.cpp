/*
 * Sets up an engine on a headless host so that a layout can be loaded, measured in pixels and
 * tapped. The constructor installs the screen finder and the lasting players, which must be there
 * before Open loads a screen. Measuring projects world corners to pixels, and a tap goes through
 * the pointer and then one host step, after which LastClip can tell what it started.
 */
#include "tests/support/LayoutScreen.h"

#include "kit/MusicDuck.h"

namespace sprout {

LayoutScreen::LayoutScreen(ScreenSize screen, Assets assets, std::uint64_t seed, int fps)
    : pack(std::move(assets)), host(fps, screen), engine(host, seed) {
    engine.SetScreenFinder(loader.Finder());
    for (const char* player : {"AudioObject", "EffectsPlayer", "BgMusic"}) {
        SceneObject& object = engine.CreateObject(player);
        object.AddComponent<SoundPlayer>();
        engine.KeepAcrossLoads(object);
    }
    SoundPlayer& music = engine.Find("BgMusic")->Require<SoundPlayer>();
    music.Type().FindField("volume")->set(music, {0.2f});  // at rest, as the home layout starts it
    music.Object().AddComponent<MusicDuck>();
}

PixelBox LayoutScreen::Bounds(const WorldQuad& quad) const {
    // The box starts inside out, so the first corner replaces all four edges.
    PixelBox r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec3 corner : quad.corners) {
        const Vec2 p = WorldToPixel(engine, corner);
        r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    }
    return r;
}

void LayoutScreen::ExpectOnScreenAndApart(const std::vector<std::string>& paths) const {
    const ScreenSize screen = host.Screen();
    std::vector<PixelBox> rects;
    for (const auto& path : paths) {
        const PixelBox r = Bounds(path);
        EXPECT_GE(r.left, 0) << path;
        EXPECT_GE(r.top, 0) << path;
        EXPECT_LE(r.right, screen.width) << path;
        EXPECT_LE(r.bottom, screen.height) << path;
        rects.push_back(r);
    }
    // Starting at i + 1 compares each pair once and no element with itself; a path given twice
    // would still overlap its own copy.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Overlaps(rects[j])) << paths[i] << " and " << paths[j];
}

void LayoutScreen::Tap(const SceneObject& object) {
    const Vec2 pixel = CenterPixel(engine, object);
    pointer.Press(0, pixel);
    pointer.Release(0, pixel);
    // Press and release both come before this single step, so the whole tap falls within one
    // frame.
    host.Step(engine);
}

std::string LayoutScreen::LastClip() const {
    auto sounds = host.EventsOf("sound");
    return sounds.empty() ? "" : sounds.back().clip;
}

}  // namespace sprout
