#pragma once
// The rectangle of a user-interface element on a canvas: anchored to its parent's rectangle, with an
// offset, a size and a pivot, in canvas units. The canvas places its elements (sets their local
// positions) from these values when it is built and whenever the screen's shape changes.
#include "platform/Behaviour.h"

namespace sprout {

class RectTransform : public Behaviour {
    SPROUT_COMPONENT(RectTransform)
public:
    // Where the rectangle's corners hang on the parent's rectangle (0,0 bottom-left to 1,1 top-right).
    // Equal minimum and maximum anchor a point; different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The point of the rectangle (0..1 on each axis) that sits at the anchor plus the offset.
    Vec2 pivot{0.5f, 0.5f};
    // Distance of the pivot from the anchor point, in canvas units.
    Vec2 offset{};
    // Size in canvas units; on a stretched axis, the size added to the stretched span.
    Vec2 size{100, 100};

    // The rectangle's size as last placed, in canvas units.
    Vec2 RectSize() const { return rectSize_; }
    // Places this element inside a parent rectangle of `parentSize` whose pivot is `parentPivot`:
    // sets the local position and the rectangle size, then places the children.
    void Place(Vec2 parentSize, Vec2 parentPivot);

private:
    Vec2 rectSize_{100, 100};
};

// Places the elements under `parent`, whose rectangle has `size` and `pivot`. A child without a
// rectangle passes the same rectangle on to its own children.
void PlaceChildElements(SceneObject& parent, Vec2 size, Vec2 pivot);

}  // namespace sprout
