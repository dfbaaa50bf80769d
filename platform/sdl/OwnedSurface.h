#pragma once
// An SDL surface freed when its owner goes, on every path out (a throw included).
#include <memory>

#include <SDL.h>

namespace sprout {

struct SurfaceFree {
    // Frees the surface (SDL_FreeSurface accepts null).
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace sprout
