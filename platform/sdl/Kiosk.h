#pragma once
// What the window does for a small child in front of it: in full screen it keeps the keyboard, so
// that system shortcuts cannot take the child out of the app; the mouse pointer hides after a touch
// and comes back when a real mouse moves; the screen stays awake while the window is in front.
#include <SDL.h>

namespace sprout {

// Takes the keyboard of a full-screen window and stops text input (no input method pops up).
void PrepareKioskWindow(SDL_Window* window, bool fullscreen);
// Follows one event of the window: touches, mouse motion and focus.
void FollowKioskEvent(const SDL_Event& event);

}  // namespace sprout
