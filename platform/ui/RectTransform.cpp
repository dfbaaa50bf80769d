#include "platform/ui/RectTransform.h"

namespace sprout {

SPROUT_REGISTER(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("offset", &RectTransform::offset)
        .Field("size", &RectTransform::size);
}

namespace {

struct AxisPlacement {
    float position;  // of the pivot, relative to the parent's pivot
    float size;
};

// One axis: the rectangle spans the anchors (a point when they are equal) plus `size`; its pivot sits
// at the point between the anchors given by the pivot itself, moved by `offset`.
AxisPlacement PlaceAxis(float anchorMin, float anchorMax, float pivot, float offset, float size, float parentSize,
                        float parentPivot) {
    float span = anchorMax - anchorMin;
    return {(anchorMin + span * pivot - parentPivot) * parentSize + offset, span * parentSize + size};
}

}  // namespace

void RectTransform::Place(Vec2 parentSize, Vec2 parentPivot) {
    AxisPlacement x = PlaceAxis(anchorMin.x, anchorMax.x, pivot.x, offset.x, size.x, parentSize.x, parentPivot.x);
    AxisPlacement y = PlaceAxis(anchorMin.y, anchorMax.y, pivot.y, offset.y, size.y, parentSize.y, parentPivot.y);
    SceneObject& object = Object();
    object.SetLocalPosition({x.position, y.position, object.LocalPosition().z});
    rectSize_ = {x.size, y.size};
    PlaceChildElements(object, rectSize_, pivot);
}

void PlaceChildElements(SceneObject& parent, Vec2 size, Vec2 pivot) {
    for (const auto& child : parent.Children()) {
        if (auto rect = child->GetComponent<RectTransform>()) rect->Place(size, pivot);
        else PlaceChildElements(*child, size, pivot);
    }
}

}  // namespace sprout
