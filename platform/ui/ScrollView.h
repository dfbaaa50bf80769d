#pragma once
// A horizontal scroll view and its scroll bar. Dragging the view or turning the mouse wheel moves the
// content and the bar's value; setting the value moves the content.
//
// The content is an element whose parent's rectangle is the visible window (the view itself or a
// viewport child stretched over it). Position 0 puts the content's left edge at the window's left
// edge, 1 its right edge at the window's right edge.
#include "platform/Behaviour.h"

namespace sprout {

class ScrollBar;

class ScrollView : public Behaviour {
    SPROUT_COMPONENT(ScrollView)
public:
    // The object that moves (its rectangle is wider than the view's).
    ObjectRef content;
    // The bar that shows and sets the position.
    ComponentRef<ScrollBar> scrollbar;

    // Moves the content by `canvasUnits` (positive: towards the end), within its range.
    void ScrollBy(float canvasUnits);
    // Puts the content at a position from 0 (start) to 1 (end).
    void SetNormalizedPosition(float value);
    // The content's position from 0 (start) to 1 (end).
    float NormalizedPosition() const { return position_; }
    // Puts the content back at its position after the rectangles were placed again.
    void Refresh();

private:
    // The content's left edge in its parent's units, and how far it can travel.
    float ContentLeft() const;
    float WindowLeft() const;
    float Range() const;
    void MoveContentLeftTo(float left);
    float position_ = 0;
};

class ScrollBar : public Behaviour {
    SPROUT_COMPONENT(ScrollBar)
public:
    // The view the bar moves.
    ComponentRef<ScrollView> view;
    // The knob, anchored along the bar's rectangle at the value (optional).
    ObjectRef handle;

    // The position, 0 to 1.
    float Value() const { return value_; }
    // Sets the position (clamped to 0..1) and moves the view's content.
    void SetValue(float value);
    // Sets the position shown without moving the view (the view calls this when it moves).
    void ShowValue(float value);

    // Brings the view to the value the layout gave.
    void OnLoad() override;

private:
    float value_ = 0;
};

}  // namespace sprout
