#pragma once
// One line to the system's log through SDL: standard error on the desktop, the console in the
// browser, the system log on Android (where standard error goes nowhere).
#include <SDL.h>

#include <sstream>

namespace sprout {

// Writes the parts one after another as one line.
template <class... Parts>
void SdlLog(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    SDL_Log("%s", line.str().c_str());
}

}  // namespace sprout
