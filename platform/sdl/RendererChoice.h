#pragma once
// Which SDL renderer draws the window. Where the only OpenGL is Mesa's rasteriser on the CPU
// (llvmpipe, softpipe, swrast: no GPU device, or an X server such as Xvfb that cannot hand one out),
// SDL's own software renderer starts sooner, takes far less memory and draws our pictures faster;
// everywhere else the GPU renderer is used.

struct SDL_Renderer;
struct SDL_Window;

namespace sprout {

enum class RendererKind { Automatic, Software, Gpu };

// Makes the window's renderer of that kind (Automatic: as above); null with SDL's error when none
// can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererKind kind, bool vsync);
// True when OpenGL on this machine can only rasterise on the CPU, judged without loading a driver.
bool OnlySoftwareOpenGl(SDL_Window* window);

}  // namespace sprout
