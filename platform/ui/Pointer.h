#pragma once
// Touch and mouse input for one engine: presses, moves and releases per finger, turned into button
// presses, scroll-view drags and taps on tap boxes through hit testing. Every call queues its work
// for the input step of the next frame.
//
// Hit testing: canvases over world pictures, higher sort orders over lower, later siblings over
// earlier ones; elements of inactive objects take nothing; the topmost element that takes taps wins.
// A button is pressed by a press and a release on it within a small distance; a drag that passes that
// distance over a scroll view moves it and presses nothing; a tap box fires on the press.
#include <map>

#include "platform/Math.h"
#include "platform/ObjectRef.h"

namespace sprout {

class Engine;

class PointerInput {
public:
    explicit PointerInput(Engine& engine);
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
    struct Touch;
    Engine& engine_;
    std::map<int, ObjectRef> pressed_;
};

}  // namespace sprout
