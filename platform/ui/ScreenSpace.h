#pragma once
// Conversions between screen pixels (0,0 at the top-left), world units and the corners of elements.
#include "platform/Math.h"

namespace sprout {

class Engine;
class RectTransform;
class SceneObject;

// The four corners of a rectangle in world units: bottom-left, bottom-right, top-right, top-left.
struct WorldQuad {
    Vec3 corners[4];
};

// The world point under a screen pixel (through the main camera).
Vec3 PixelToWorld(const Engine& engine, Vec2 pixel);
// The screen pixel of a world point.
Vec2 WorldToPixel(const Engine& engine, Vec3 world);
// The world corners of a user-interface element's rectangle.
WorldQuad ElementQuad(const RectTransform& rect);
// The world corners of a world picture or tap box of `size` local units centred on `object`.
WorldQuad CenteredQuad(const SceneObject& object, Vec2 size);
// The screen pixel at the centre of an object's rectangle, picture or position.
Vec2 CenterPixel(const Engine& engine, const SceneObject& object);

}  // namespace sprout
