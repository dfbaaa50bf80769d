/*
 * Sets up a window's keyboard handling once, then switches the cursor and screen saver as touch,
 * mouse and focus events arrive.
 */
#include "platform/sdl/Kiosk.h"

namespace sprout {

void PrepareKioskWindow(SDL_Window* window, bool fullscreen) {
    SDL_StopTextInput();
    if (fullscreen) SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
}

void FollowKioskEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            SDL_ShowCursor(SDL_DISABLE);
            break;
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse motion; without this check a dragging finger
            // would bring the cursor back.
            if (event.motion.which != SDL_TOUCH_MOUSEID) SDL_ShowCursor(SDL_ENABLE);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SDL_DisableScreenSaver();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SDL_EnableScreenSaver();
            break;
        default:
            break;
    }
}

}  // namespace sprout
