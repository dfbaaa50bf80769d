/*
 * Take draws into a surface it keeps, through a software renderer and a scene drawer bound to it,
 * and Save writes that surface to a file. The three are built together on the first picture and
 * again only when the screen size changes. The surface stays this object's own, so callers must
 * not free it.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "platform/Engine.h"

namespace sprout {

namespace {
constexpr int kJpegQuality = 85;
}  // namespace

Screenshot::Screenshot(PackFiles pack) : pack_(std::move(pack)) {}

Screenshot::~Screenshot() { Release(); }

void Screenshot::Release() {
    // Goes from user to used: the drawer's textures belong to the renderer, which draws into the
    // surface.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared so that a repeated Release, as in the destructor after a failed Take, frees nothing
    // twice.
    renderer_ = nullptr;
    surface_ = nullptr;
}

SDL_Surface* Screenshot::Take(const Engine& engine) {
    ScreenSize size = engine.GetHost().Screen();
    if (size.width <= 0 || size.height <= 0) throw std::runtime_error("the screen has no pixels");
    if (!surface_ || size.width != size_.width || size.height != size_.height) {
        Release();
        size_ = size;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // Catches a failed surface too, since the renderer then stays null.
        if (!renderer_) {
            Release();
            throw std::runtime_error(std::string("cannot draw a screenshot: ") + SDL_GetError());
        }
        drawer_ = std::make_unique<SceneDrawer>(renderer_, pack_);
    }
    drawer_->Prepare(engine);
    drawer_->Render();
    // SDL may still hold queued drawing commands; flushing puts them into the pixels before the
    // caller reads them.
    SDL_RenderFlush(renderer_);
    return surface_;
}

void Screenshot::Save(const Engine& engine, const std::string& path) {
    SDL_Surface* picture = Take(engine);
    // JPEG keeps the documentation's pictures small; PNG is exact, for tests.
    const bool jpeg = path.ends_with(".jpg");
    if ((jpeg ? IMG_SaveJPG(picture, path.c_str(), kJpegQuality) : IMG_SavePNG(picture, path.c_str())) != 0)
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace sprout
