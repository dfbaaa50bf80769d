#pragma once
// The sprout program: the app in a window, a headless replay, or a check of the pack and layouts.
#include <iosfwd>
#include <string>

#include "app/Options.h"
#include "platform/Engine.h"

namespace sprout {

class LayoutLoader;

// The screen the app starts on and the back key returns to.
inline constexpr const char* kHomeScreen = "InitialisingScene";
// The name the desktop entry, the icons and the metadata are installed under; the window carries it
// as its class (its app id on Wayland), so that a dock matches the window with its entry.
inline constexpr const char* kAppId = "org.sproutlearning.Sprout";

// Runs the program as the options say; returns its exit status (0 fine, 1 a problem of the pack,
// the layouts or the machine, 2 a bad replay script).
int RunApp(const AppOptions& options, std::ostream& errors);

// Starts a run of the app on a fresh engine with the screens of `layouts`. The app always starts on
// the home screen, which publishes the catalogue and keeps the click, effects and music players;
// another `screen` opens on the next frame, as if the child had opened it.
void StartApp(Engine& engine, LayoutLoader& layouts, const std::string& screen);

// The back key (Escape, Android's back): on any screen but the home screen, goes home the way the
// screen's home button does (its navigation's `GotoHOme`, with the click); on the home screen it
// does nothing, so a child cannot leave the app by mashing keys. Runs in the next frame's input step.
void GoBackHome(Engine& engine);

// The home screen's builder with no Quit on the rate-us popup: a web page cannot close itself, and
// the button would only stop the app in a page that stays. Other screens are left as they are.
ScreenFinder WithoutQuitButton(ScreenFinder finder);

}  // namespace sprout
