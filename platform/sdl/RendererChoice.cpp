#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if defined(__linux__) && !defined(__ANDROID__)
#include <glob.h>
#include <unistd.h>
#endif

namespace sprout {

namespace {
#if defined(__linux__) && !defined(__ANDROID__)
// A GPU that Mesa could open (a render node), or NVIDIA's own driver.
bool HasGpuDevice() {
    if (access("/dev/nvidiactl", R_OK | W_OK) == 0) return true;
    glob_t nodes;
    bool found = false;
    if (glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0)
        for (size_t i = 0; i < nodes.gl_pathc && !found; ++i) found = access(nodes.gl_pathv[i], R_OK | W_OK) == 0;
    globfree(&nodes);
    return found;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether the window's X server lets a client render on the GPU (DRI2, DRI3, or NVIDIA's GLX).
// Xlib is already loaded by SDL; it is looked up rather than linked.
bool XServerHandsOutGpu(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    void* xlib = SDL_LoadObject("libX11.so.6");
    auto query = xlib ? reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension")) : nullptr;
    bool gpu = true;
    if (query) {
        int opcode, event, error;
        gpu = false;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
            gpu = gpu || query(info.info.x11.display, extension, &opcode, &event, &error);
    }
    if (xlib) SDL_UnloadObject(xlib);
    return gpu;
}
#else
bool XServerHandsOutGpu(SDL_Window*) { return true; }
#endif
#endif
}  // namespace

bool OnlySoftwareOpenGl(SDL_Window* window) {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
#if defined(__linux__) && !defined(__ANDROID__)
    return !HasGpuDevice() || !XServerHandsOutGpu(window);
#else
    (void)window;
    return false;
#endif
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererKind kind, bool vsync) {
    if (kind == RendererKind::Automatic) kind = OnlySoftwareOpenGl(window) ? RendererKind::Software : RendererKind::Gpu;
    if (kind == RendererKind::Software) {
        // The window's pixels go straight to the display, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace sprout
