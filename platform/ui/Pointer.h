#pragma once
// Touch and mouse input for one engine: presses, moves and releases per finger, turned into button
// presses, scroll-view drags and taps on tap boxes through hit testing. Every call queues its work
// for the input step of the next frame; work queued by an input that is gone by then is dropped.
//
// Hit testing: canvases over world pictures, higher sort orders over lower, later siblings and
// children over earlier ones and their parents; world tap boxes by their picture's sorting order,
// then tree order. Elements of inactive objects take nothing; the topmost element that takes taps
// wins. An element takes taps when it has an enabled image that takes taps, or, without an image, a
// button, scroll view or scroll bar.
//
// A button is pressed by a press and a release on it, unless the finger dragged a scroll view in
// between; a drag starts over a scroll view once the finger has moved a small distance. A finger
// that presses again before its release arrived ends its earlier press first (its object hears it
// lift). Pressing or dragging on a scroll bar sets its value from the finger's place along it. A tap
// box fires on the press: every component of its object gets OnTap.
#include <functional>
#include <map>
#include <memory>

#include "platform/Math.h"
#include "platform/ObjectRef.h"

namespace sprout {

class Button;
class Engine;
class ScrollBar;
class ScrollView;

class PointerInput {
public:
    explicit PointerInput(Engine& engine);
    // Input queued but not yet run is dropped with it.
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;
    // A finger (or the mouse, pointer 0) touches the screen at a pixel.
    void Press(int pointer, Vec2 pixel);
    // A finger moves.
    void Move(int pointer, Vec2 pixel);
    // A finger leaves the screen.
    void Release(int pointer, Vec2 pixel);
    // The mouse wheel turns over a pixel (positive: towards the end of a scroll view).
    void Wheel(Vec2 pixel, float steps);
    // The topmost object under a pixel that takes taps, or null.
    SceneObject* HitAt(Vec2 pixel) const;

private:
    struct Touch {
        Vec2 start;
        Vec2 last;
        bool dragging = false;
        ComponentRef<Button> button;
        ComponentRef<ScrollView> view;
        ComponentRef<ScrollBar> bar;
        ObjectRef down;  // the object the finger went down on; its components hear when it lifts
    };
    void Queue(std::function<void()> action);
    void Pressed(int pointer, Vec2 pixel);
    void Moved(Touch& touch, Vec2 pixel);
    void Released(int pointer, Vec2 pixel);
    void Wheeled(Vec2 pixel, float steps);

    Engine& engine_;
    std::map<int, Touch> touches_;
    std::shared_ptr<int> life_ = std::make_shared<int>();  // queued input holds it weakly
};

}  // namespace sprout
