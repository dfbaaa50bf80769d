/*
 * Sorts SDL events by type and passes each on as a press, move, release or wheel turn in drawable
 * pixels. Mouse positions arrive in window coordinates and are scaled by `pixelsPerPoint`; finger
 * positions arrive as shares of the window and are multiplied by the screen size. Between events
 * it keeps the mouse's last place and button state, and the number given to each finger that is
 * down.
 */
#include "platform/sdl/TouchAndMouse.h"

#include <algorithm>

namespace sprout {

void TouchAndMouse::Feed(const SDL_Event& e, ScreenSize screen, Vec2 pixelsPerPoint) {
    auto mousePixel = [&](int x, int y) { return Vec2{x * pixelsPerPoint.x, y * pixelsPerPoint.y}; };
    auto fingerPixel = [&] { return Vec2{e.tfinger.x * screen.width, e.tfinger.y * screen.height}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            mouse_ = mousePixel(e.button.x, e.button.y);
            pointer_.Press(0, mouse_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = mousePixel(e.motion.x, e.motion.y);
            // Motion without the button held still updates `mouse_`, because the wheel case takes
            // its position from there.
            if (mouseDown_) pointer_.Move(0, mouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            mouse_ = mousePixel(e.button.x, e.button.y);
            pointer_.Release(0, mouse_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A turn towards the user has a negative y, so preciseY = -1 with preciseX = 0 gives
            // steps = 1.
            float steps = e.wheel.preciseX - e.wheel.preciseY;  // down and right go towards the end
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            pointer_.Wheel(mouse_, steps);
            break;
        }
        case SDL_FINGERDOWN:
            pointer_.Press(NewPointer(e.tfinger.fingerId), fingerPixel());
            break;
        case SDL_FINGERMOTION:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
                pointer_.Move(it->second, fingerPixel());
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                pointer_.Release(it->second, fingerPixel());
                fingers_.erase(it);
            }
            break;
        default:
            break;
    }
}

int TouchAndMouse::NewPointer(SDL_FingerID finger) {
    fingers_.erase(finger);  // a finger whose lift was lost starts afresh
    // Starts at 1 because 0 belongs to the mouse. With 1 and 3 held, the new finger gets 2.
    int pointer = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == pointer; })) ++pointer;
    fingers_[finger] = pointer;
    return pointer;
}

}  // namespace sprout
