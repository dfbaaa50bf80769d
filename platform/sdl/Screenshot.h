#pragma once
// Pictures of an engine's scene without a window: SDL's software renderer on a surface, saved as
// PNG. Works on a machine with no display. Textures are kept between pictures of the same size.
#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/sdl/PackFiles.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlLibraries.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace sprout {

class Engine;

class Screenshot {
public:
    explicit Screenshot(PackFiles pack);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // Draws the scene at the host's screen size; the surface stays valid until the next call.
    SDL_Surface* Take(const Engine& engine);
    // Draws the scene and writes it to a PNG file, or a JPEG one when the path ends in .jpg; throws when the file cannot be written.
    void Save(const Engine& engine, const std::string& path);

private:
    void Release();

    PackFiles pack_;
    SdlLibraries libraries_{SdlLibraries::Video::Off};
    ScreenSize size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
};

}  // namespace sprout
