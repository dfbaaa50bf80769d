#pragma once
// A horizontal scroll view and its scroll bar. Dragging the view or turning the mouse wheel moves the
// content and the bar's value; setting the value moves the content.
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
    float NormalizedPosition() const;
};

class ScrollBar : public Behaviour {
    SPROUT_COMPONENT(ScrollBar)
public:
    // The view the bar moves.
    ComponentRef<ScrollView> view;

    // The position, 0 to 1.
    float Value() const { return value_; }
    // Sets the position (clamped to 0..1) and moves the view's content.
    void SetValue(float value);
    // Sets the position shown without moving the view (the view calls this when it moves).
    void ShowValue(float value);

private:
    float value_ = 0;
};

}  // namespace sprout
