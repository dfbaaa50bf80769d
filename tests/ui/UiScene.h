#pragma once
// Small helpers that build user-interface scenes in code for the element tests.
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sprout::test {

// A camera of orthographic size 5 looking at the origin.
inline Camera& AddCamera(SceneObject& root) {
    SceneObject& o = root.AddChild("Main Camera");
    o.SetLocalPosition({0, 0, -10});
    return o.AddComponent<Camera>();
}

inline SceneObject& AddCanvas(SceneObject& root, const std::string& name, int sortOrder = 0) {
    SceneObject& o = root.AddChild(name);
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
}

// An element with a rectangle: anchored between `anchorMin` and `anchorMax` of its parent.
inline SceneObject& AddElement(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                               Vec2 offset, Vec2 size) {
    SceneObject& o = parent.AddChild(name);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.offset = offset;
    rect.size = size;
    return o;
}

// The same, anchored at one point.
inline SceneObject& AddElement(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    return AddElement(parent, name, anchor, anchor, pivot, offset, size);
}

inline SceneObject& WithImage(SceneObject& o, bool enabled = true, bool takesTaps = true) {
    auto& image = o.AddComponent<Image>();
    image.enabled = enabled;
    image.takesTaps = takesTaps;
    return o;
}

}  // namespace sprout::test
