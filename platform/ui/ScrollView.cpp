/*
 * Scrolls sideways by shifting the content inside its parent, the window, and remembers the place
 * as a share from 0 to 1. A view and its bar point at each other: dragging the bar goes through
 * `SetValue` to the view, and the view answers with `ShowValue`, which only moves the handle, so
 * the two never call each other in a circle.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace sprout {

SPROUT_REGISTER(ScrollView) { type.Field("content", &ScrollView::content).Field("scrollbar", &ScrollView::scrollbar); }

SPROUT_REGISTER(ScrollBar) {
    type.Field("view", &ScrollBar::view).Field("handle", &ScrollBar::handle).Field("value", &ScrollBar::value_).Within(0, 1);
}

namespace {

const RectTransform& WindowOf(const SceneObject& content) {
    if (!content.Parent()) throw Fault("scroll content \"" + content.Path() + "\" has no parent window");
    return content.Parent()->Require<RectTransform>();
}

}  // namespace

float ScrollView::ContentLeft() const {
    const auto& rect = content->Require<RectTransform>();
    // The local position is that of the content's pivot; this steps back to its left edge,
    // measured from the window's pivot as in `WindowLeft`.
    return content->LocalPosition().x - rect.pivot.x * rect.RectSize().x;
}

float ScrollView::WindowLeft() const {
    const auto& window = WindowOf(*content);
    return -window.pivot.x * window.RectSize().x;
}

float ScrollView::Range() const {
    return std::max(0.0f, content->Require<RectTransform>().RectSize().x - WindowOf(*content).RectSize().x);
}

void ScrollView::MoveContentLeftTo(float left) {
    auto& rect = content->Require<RectTransform>();
    float delta = left - ContentLeft();
    rect.offset.x += delta;  // kept in the offset, so placing the rectangles again keeps it
    Vec3 p = content->LocalPosition();
    // Moved by the same amount as the offset, so the scroll shows now without placing the
    // rectangles again.
    content->SetLocalPosition({p.x + delta, p.y, p.z});
}

void ScrollView::ScrollBy(float canvasUnits) {
    float range = Range();
    if (range <= 0) return;
    // A 400 wide window with pivot 0.5 and 1000 wide content has range 600, so the left edge stays
    // within -800 to -200. Scrolling 150 from the start gives -350 and position 0.25.
    float left = std::clamp(ContentLeft() - canvasUnits, WindowLeft() - range, WindowLeft());
    MoveContentLeftTo(left);
    position_ = (WindowLeft() - left) / range;
    if (scrollbar.Alive()) scrollbar->ShowValue(position_);
}

void ScrollView::SetNormalizedPosition(float value) {
    position_ = std::clamp(value, 0.0f, 1.0f);
    // When the content fits, the range is 0 and it rests at the window's left edge, but
    // `position_` is kept for a later `Refresh`.
    MoveContentLeftTo(WindowLeft() - position_ * Range());
    if (scrollbar.Alive()) scrollbar->ShowValue(position_);
}

void ScrollView::Refresh() {
    if (content.Alive()) SetNormalizedPosition(position_);
}

void ScrollBar::SetValue(float value) {
    // Comes first because it clamps the value into `value_`, which is then handed to the view.
    ShowValue(value);
    if (view.Alive()) view->SetNormalizedPosition(value_);
}

void ScrollBar::ShowValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    SceneObject* knob = handle.GetOrNull();
    if (!knob) return;
    auto& rect = knob->Require<RectTransform>();
    // Equal anchors pin the handle to a point: 0.25 is a quarter of the way along the track.
    rect.anchorMin.x = rect.anchorMax.x = value_;
    const auto* track = knob->Parent() ? knob->Parent()->GetComponent<RectTransform>() : nullptr;
    if (!track) throw Fault("scroll bar handle \"" + knob->Path() + "\" is not inside a rectangle");
    rect.Place(track->RectSize(), track->pivot);
}

void ScrollBar::OnLoad() {
    if (view.Alive()) SetValue(value_);
}

}  // namespace sprout
