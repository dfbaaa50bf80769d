#pragma once
// Conversions between screen pixels (0,0 at the top-left, y down), world units and the corners of
// elements, through the main camera.
#include "platform/Math.h"

namespace sprout {

class Engine;
class RectTransform;
class SceneObject;

// What the main camera shows: the world point at the centre of the screen and half the view height.
// Without a camera: a default camera at the origin.
struct CameraView {
    Vec3 center;
    float halfHeight;
};
CameraView MainCameraView(const Engine& engine);

// The four corners of a rectangle in world units: bottom-left, bottom-right, top-right, top-left.
struct WorldQuad {
    Vec3 corners[4];
    // The average of the corners.
    Vec3 Center() const;
    // True when the world point lies inside (x and y; a quad of no area contains nothing).
    bool Contains(Vec3 point) const;
};

// The world point under a screen pixel (z = 0).
Vec3 PixelToWorld(const Engine& engine, Vec2 pixel);
// The screen pixel of a world point.
Vec2 WorldToPixel(const Engine& engine, Vec3 world);
// The world corners of a user-interface element's rectangle.
WorldQuad ElementQuad(const RectTransform& rect);
// The world corners of a world picture or tap box of `size` local units centred on `object`.
WorldQuad CenteredQuad(const SceneObject& object, Vec2 size);
// The screen pixel at the centre of an object's rectangle (or of its position, for world objects).
Vec2 CenterPixel(const Engine& engine, const SceneObject& object);

}  // namespace sprout
