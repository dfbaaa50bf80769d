#pragma once
// Turns SDL's touch and mouse events into pointer input: the mouse is pointer 0, each finger its own
// pointer from 1 up, so every finger makes its own taps. The mouse events SDL makes up from touches
// are dropped, so a touch never counts twice.
#include <map>

#include <SDL.h>

#include "platform/Host.h"
#include "platform/Math.h"
#include "platform/ui/Pointer.h"

namespace sprout {

class TouchAndMouse {
public:
    explicit TouchAndMouse(PointerInput& pointer) : pointer_(pointer) {}
    // Feeds one event. `screen` is the drawable size in pixels and `pixelsPerPoint` how many pixels a
    // window coordinate spans on each axis (more than 1 on high-density screens).
    void Feed(const SDL_Event& event, ScreenSize screen, Vec2 pixelsPerPoint);

private:
    // The pointer of a finger that touches now: the lowest number not held by another finger.
    int NewPointer(SDL_FingerID finger);

    PointerInput& pointer_;
    bool mouseDown_ = false;
    Vec2 mouse_{};
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace sprout
