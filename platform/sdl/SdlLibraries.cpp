#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace sprout {

SdlLibraries::SdlLibraries(Video video) : subsystems_(video == Video::On ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) {
    if (SDL_InitSubSystem(subsystems_) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        SDL_QuitSubSystem(subsystems_);
        throw std::runtime_error(std::string("SDL_image: ") + IMG_GetError());
    }
    if (TTF_Init() != 0) {
        IMG_Quit();
        SDL_QuitSubSystem(subsystems_);
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    // IMG_Quit is not reference-counted: it would pull PNG support from under another holder, and
    // SDL_image keeps nothing worth freeing before the process ends.
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace sprout
