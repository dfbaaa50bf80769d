/*
 * Converts between pixels and world points with a single scale for both axes, taken from the
 * camera's half height and the screen's height, and builds the world corners that hit tests check
 * points against. Camera and screen are read again on each conversion, so results follow a resize
 * or a camera move at once. Only the camera's position and size count; its rotation plays no part.
 */
#include "platform/ui/ScreenSpace.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace sprout {

namespace {

// World units per pixel; the screen's height always shows the camera's full view height.
float WorldPerPixel(const Engine& engine, const CameraView& view) {
    int height = engine.GetHost().Screen().height;
    // A half height of 5 on 1080 pixels gives 10 / 1080. A screen without height gives 0, which
    // `WorldToPixel` must test before dividing.
    return height > 0 ? 2 * view.halfHeight / static_cast<float>(height) : 0.0f;
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to
// b, zero when it is on the line. z is ignored.
float Cross(Vec3 a, Vec3 b, Vec3 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

CameraView MainCameraView(const Engine& engine) {
    if (const Camera* camera = engine.MainCamera()) return {camera->Object().Position(), camera->orthographicSize};
    return {{}, Camera().orthographicSize};
}

Vec3 WorldQuad::Center() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }

bool WorldQuad::Contains(Vec3 point) const {
    // Inside a convex quad the point is on the same side of every edge, whichever way it winds
    // (a mirrored element winds the other way).
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float side = Cross(corners[i], corners[(i + 1) % 4], point);
        // A point exactly on an edge gives 0 and sets neither flag, so the border counts as
        // inside.
        anyPositive |= side > 0;
        anyNegative |= side < 0;
    }
    // A quad collapsed to a single point gives 0 for every side and would otherwise contain
    // everything.
    float area = Cross(corners[0], corners[1], corners[2]) + Cross(corners[0], corners[2], corners[3]);
    return area != 0 && !(anyPositive && anyNegative);
}

Vec3 PixelToWorld(const Engine& engine, Vec2 pixel) {
    CameraView view = MainCameraView(engine);
    ScreenSize screen = engine.GetHost().Screen();
    float unit = WorldPerPixel(engine, view);
    // y is flipped because pixels count downwards: on a 1920 by 1080 screen with half height 5,
    // pixel (960, 0) lies 5 units above the camera's centre.
    return {view.center.x + (pixel.x - screen.width / 2.0f) * unit, view.center.y + (screen.height / 2.0f - pixel.y) * unit, 0};
}

Vec2 WorldToPixel(const Engine& engine, Vec3 world) {
    CameraView view = MainCameraView(engine);
    ScreenSize screen = engine.GetHost().Screen();
    float unit = WorldPerPixel(engine, view);
    if (unit == 0) return {};
    return {screen.width / 2.0f + (world.x - view.center.x) / unit, screen.height / 2.0f - (world.y - view.center.y) / unit};
}

WorldQuad ElementQuad(const RectTransform& rect) {
    Vec2 size = rect.RectSize();
    // The object's origin is its pivot, so a width of 100 with pivot 0.25 runs from -25 to 75.
    float left = -rect.pivot.x * size.x, right = left + size.x;
    float bottom = -rect.pivot.y * size.y, top = bottom + size.y;
    const SceneObject& o = rect.Object();
    return {{o.LocalToWorld({left, bottom, 0}), o.LocalToWorld({right, bottom, 0}), o.LocalToWorld({right, top, 0}),
             o.LocalToWorld({left, top, 0})}};
}

WorldQuad CenteredQuad(const SceneObject& object, Vec2 size) {
    float x = size.x / 2, y = size.y / 2;
    return {{object.LocalToWorld({-x, -y, 0}), object.LocalToWorld({x, -y, 0}), object.LocalToWorld({x, y, 0}),
             object.LocalToWorld({-x, y, 0})}};
}

Vec2 CenterPixel(const Engine& engine, const SceneObject& object) {
    // An element's own position is its pivot, which need not be the middle, so the corners are
    // averaged instead.
    if (const auto* rect = object.GetComponent<RectTransform>()) return WorldToPixel(engine, ElementQuad(*rect).Center());
    return WorldToPixel(engine, object.Position());
}

}  // namespace sprout
