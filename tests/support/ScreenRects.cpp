/*
 * Turns an element's world quad into a pixel rectangle and checks a set of them against the
 * screen's edges and each other. It reads the engine as it stands, so the screen must be loaded
 * and laid out first.
 */
#include "tests/support/ScreenRects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"

namespace sprout::test {

PixelRect PixelRectOf(const Engine& engine, const std::string& path) {
    SceneObject* object = engine.FindPath(path);
    if (!object) throw Fault("no object " + path);
    const WorldQuad quad = ElementQuad(object->Require<RectTransform>());
    // Two opposite corners are enough for an upright element. Taking the smaller and larger of
    // each coordinate keeps top above bottom though world y runs up and pixel y down.
    Vec2 a = WorldToPixel(engine, quad.corners[0]), b = WorldToPixel(engine, quad.corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void ExpectOnScreenAndApart(const Engine& engine, ScreenSize screen, const std::vector<std::string>& paths) {
    std::vector<PixelRect> rects;
    for (const auto& path : paths) {
        const PixelRect r = PixelRectOf(engine, path);
        EXPECT_GE(r.left, 0) << path;
        EXPECT_GE(r.top, 0) << path;
        EXPECT_LE(r.right, screen.width) << path;
        EXPECT_LE(r.bottom, screen.height) << path;
        rects.push_back(r);
    }
    // Starting j after i tests each pair once and no element against itself.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Overlaps(rects[j])) << paths[i] << " and " << paths[j];
}

}  // namespace sprout::test
