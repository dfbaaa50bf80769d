#pragma once
// Reads a layout value as the registered type of the field it sets: numbers, text, vectors, colours,
// object and component references by path, sprites and clips by asset id, arrays of any of these.
// Every problem is a LayoutError at the value's place, saying what was expected.
#include <functional>

#include "platform/Assets.h"
#include "platform/TypeRegistry.h"
#include "platform/layout/Json.h"

namespace sprout {

// What reading a field needs beyond the value: the pack and a way to turn a path into an object.
struct FieldReadContext {
    const Assets& assets;
    // The object a path (a text value) names; throws a LayoutError when there is none.
    std::function<SceneObject&(const JsonValue& path)> resolve;
    // The range of the field's numbers (see FieldInfo).
    double low = -kLargestLayoutNumber;
    double high = kLargestLayoutNumber;
};

// The value of a field of `type` written as `json`.
FieldValue ReadFieldValue(const FieldType& type, const JsonValue& json, const FieldReadContext& context);

// The plain readers, also used for transforms and rectangles; a number outside [low, high] is a
// LayoutError at its place.
float ReadNumber(const JsonValue& json, double low = -kLargestLayoutNumber, double high = kLargestLayoutNumber);
Vec2 ReadVec2(const JsonValue& json, double low = -kLargestLayoutNumber, double high = kLargestLayoutNumber);
// Two numbers give z = 0.
Vec3 ReadVec3(const JsonValue& json, double low = -kLargestLayoutNumber, double high = kLargestLayoutNumber);
// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with components 0 to 1.
Color ReadColor(const JsonValue& json);
const std::string& ReadText(const JsonValue& json);

}  // namespace sprout
