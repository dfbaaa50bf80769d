#include "platform/sdl/SdlHost.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/WebAddress.h"
#include "platform/sdl/Kiosk.h"

namespace sprout {

namespace {
// A longer stall (a paused or dragged window) counts as this much frame-clock time, so that waits
// and delayed calls do not all come due at once afterwards.
constexpr double kLongestFrameStep = 0.25;
}  // namespace

SdlHost::SdlHost(const PackFiles& pack, const WindowOptions& options) : pack_(pack), mixer_(pack) {
    // Touches stay touches and the mouse stays the mouse: no event arrives twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Sprout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.width,
                               options.size.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMaximumSize(window_, kMaxScreenSide, kMaxScreenSide);
    PrepareKioskWindow(window_, options.fullscreen);
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    drawer_ = std::make_unique<SceneDrawer>(renderer_, pack_);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 && mode.refresh_rate > 0)
        framePeriod_ = 1.0 / mode.refresh_rate;
    UpdateScreenSize();
}

SdlHost::~SdlHost() {
    drawer_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void SdlHost::Run(Engine& engine, long frameLimit) {
    PointerInput pointer(engine);
    TouchAndMouse input(pointer);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 frameStart = SDL_GetPerformanceCounter();
    double clock = 0;
    for (long frame = 0; !quit_ && (frameLimit <= 0 || frame < frameLimit); ++frame) {
        HandleEvents(engine, input);
        if (quit_) break;
        engine.RunFrame(clock);
        // Vsync paces the frames that are presented; a frame that showed nothing new (or a driver
        // without vsync) sleeps out the rest of the display's period instead of spinning.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        if (spent < framePeriod_) SDL_Delay(static_cast<Uint32>((framePeriod_ - spent) * 1000));
        Uint64 now = SDL_GetPerformanceCounter();
        clock += std::min(static_cast<double>(now - frameStart) / ticksPerSecond, kLongestFrameStep);
        frameStart = now;
    }
}

void SdlHost::Draw(Engine& engine) {
    bool changed = drawer_->Prepare(engine);
    if (!changed && !mustRedraw_) return;
    drawer_->Render();
    SDL_RenderPresent(renderer_);
    mustRedraw_ = false;
}

void SdlHost::DrawNow(Engine& engine) {
    mustRedraw_ = true;
    Draw(engine);
}

void SdlHost::HandleEvents(Engine& engine, TouchAndMouse& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        FollowKioskEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    mustRedraw_ = true;
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && onBack_)
                    onBack_(engine);
                break;
            default:
                input.Feed(e, screen_, PixelsPerPoint());
                break;
        }
    }
}

// A high-density display may give more pixels than the window's points: the engine never sees more
// than the largest side it takes.
void SdlHost::UpdateScreenSize() {
    SDL_GetRendererOutputSize(renderer_, &screen_.width, &screen_.height);
    screen_.width = std::clamp(screen_.width, 1, kMaxScreenSide);
    screen_.height = std::clamp(screen_.height, 1, kMaxScreenSide);
}

Vec2 SdlHost::PixelsPerPoint() const {
    int width, height;
    SDL_GetWindowSize(window_, &width, &height);
    return {width > 0 ? static_cast<float>(screen_.width) / width : 1,
            height > 0 ? static_cast<float>(screen_.height) / height : 1};
}

void SdlHost::OpenAddress(const std::string& address) {
    if (!IsSafeWebAddress(address)) {
        std::cerr << "sprout: not opening \"" << address << "\": only https addresses are opened\n";
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0)
        std::cerr << "sprout: cannot open " << address << ": " << SDL_GetError() << "\n";
}

void SdlHost::OnLog(const DebugLog::Entry& entry) {
    std::cerr << (entry.kind == DebugLog::Kind::Fault ? "fault: " : "log: ") << entry.text << "\n";
}

}  // namespace sprout
