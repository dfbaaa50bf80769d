#include "platform/sdl/SdlHost.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "platform/WebAddress.h"
#include "platform/sdl/Kiosk.h"
#include "platform/sdl/SdlLog.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sprout {

namespace {
// The largest side a desktop shows a window's icon at.
constexpr int kLargestIconSide = 256;
// A longer stall (a paused or dragged window) counts as this much frame-clock time, so that waits
// and delayed calls do not all come due at once afterwards.
constexpr double kLongestFrameStep = 0.25;
// Once the screen has shown the same picture this long, frames come this often (input still wakes
// the loop at once): an idle screen costs next to nothing.
constexpr double kStillSeconds = 0.5;
constexpr double kStillFramePeriod = 0.1;

// The clips that the scene's components hold one by one: a screen's own sounds. Lists are left
// out: they are catalogues of a whole category (hundreds on the home screen), each clip decoded
// when first played, in about 2 ms.
std::vector<const SoundClip*> ClipsOf(const Engine& engine) {
    std::vector<const SoundClip*> clips;
    engine.ForEachObject([&](SceneObject& object) {
        for (const auto& component : object.Components())
            for (const FieldInfo& field : component->Type().fields)
                if (field.type.kind == FieldType::Kind::Clip) {
                    const FieldValue value = field.get(*component);
                    if (auto clip = std::get_if<const SoundClip*>(&value.value); clip && *clip) clips.push_back(*clip);
                }
    });
    return clips;
}

// The system's word that the app went to the background or came back; in the browser, a tab that is
// hidden or shown again.
bool GoesToBackground(const SDL_Event& e) {
#ifdef __EMSCRIPTEN__
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_HIDDEN) return true;
#endif
    return e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND;
}

bool ComesToForeground(const SDL_Event& e) {
#ifdef __EMSCRIPTEN__
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN) return true;
#endif
    return e.type == SDL_APP_DIDENTERFOREGROUND;
}
}  // namespace

SdlLibraries::Video SdlHost::NamedVideo(const WindowOptions& options) {
    // The environment wins, so a user may still name the window otherwise.
    if (!options.appId.empty())
        for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
            SDL_setenv(variable, options.appId.c_str(), 0);
    return SdlLibraries::Video::On;
}

// The app takes no typed text, so X11's input method need not parse the locale's compose table
// (thousands of lines, about 5 ms of every start): while video starts it reads an empty one, unless
// the user names their own.
bool SdlHost::SkipComposeTable() { return !SDL_getenv("XCOMPOSEFILE") && SDL_setenv("XCOMPOSEFILE", "/dev/null", 1) == 0; }

SdlHost::SdlHost(const PackFiles& pack, const WindowOptions& options, std::unique_ptr<ReadAhead> background)
    : pack_(pack),
      libraries_(NamedVideo(options)),
      iconFile_(options.iconFile),
      showLog_(options.showLog) {
    // The programs the app opens (a browser for the store page) compose as usual.
    if (composeSkipped_) unsetenv("XCOMPOSEFILE");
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
    renderer_ = CreateWindowRenderer(window_, options.renderer, options.vsync);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    drawer_ = std::make_unique<SceneDrawer>(renderer_, pack_);
    // The window shows something as soon as it can: its background, with the rest coming in after.
    drawer_->ShowLargestPictureFirst(std::move(background));
    SDL_RendererInfo info;
    softwareWindow_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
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
    Uint64 frameStart = SDL_GetPerformanceCounter(), deadline = frameStart;
    double clock = 0, lastChange = 0;
    for (long frame = 0; !quit_ && (frameLimit <= 0 || frame < frameLimit); ++frame) {
        HandleEvents(engine, input);
        if (quit_) break;
        if (paused_) {
            // In the background nothing runs or plays: the loop sleeps until the app comes back, and
            // the frame clock does not count the time away.
            while (paused_ && !quit_ && SDL_WaitEvent(nullptr)) HandleEvents(engine, input);
            if (quit_) break;
            frameStart = SDL_GetPerformanceCounter();
        }
        presented_ = false;
        engine.RunFrame(clock);
        if (mixer_) mixer_->Settle(clock);
        if (presented_) lastChange = clock;
        // Frames keep to a grid of whole periods from the one before, so that a wait that ends a
        // little late does not make every frame late; after a stall the grid starts again from now.
        const double period = clock - lastChange >= kStillSeconds ? kStillFramePeriod : framePeriod_;
        const Uint64 periodTicks = static_cast<Uint64>(period * ticksPerSecond);
        // An early frame keeps the deadline it cut short, unless it presented: then the grid starts there.
        if (!earlyFrame_) deadline += periodTicks;
        else if (presented_) deadline = lastPresent_ + periodTicks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (deadline + periodTicks < now) deadline = now;
        earlyFrame_ = WaitUntil(deadline, ticksPerSecond, engine, input);
        const Uint64 end = SDL_GetPerformanceCounter();
        clock += std::min(static_cast<double>(end - frameStart) / ticksPerSecond, kLongestFrameStep);
        frameStart = end;
    }
}

#ifdef __EMSCRIPTEN__
namespace {
// What the browser's frames keep between calls.
struct BrowserLoop {
    SdlHost& host;
    Engine& engine;
    PointerInput pointer;
    TouchAndMouse input;
    double clock = 0, lastChange = 0, sinceFrame = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    std::function<bool()> mayRunFrame;
    BrowserLoop(SdlHost& host, Engine& engine, std::function<bool()> mayRunFrame)
        : host(host), engine(engine), pointer(engine), input(pointer), mayRunFrame(std::move(mayRunFrame)) {}
};
}  // namespace

void SdlHost::RunInBrowser(Engine& engine, std::function<bool()> mayRunFrame) {
    auto* loop = new BrowserLoop(*this, engine, std::move(mayRunFrame));
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto& loop = *static_cast<BrowserLoop*>(arg);
            SdlHost& host = loop.host;
            const Uint64 now = SDL_GetPerformanceCounter();
            const double step = std::min(static_cast<double>(now - loop.last) / SDL_GetPerformanceFrequency(),
                                         kLongestFrameStep);
            loop.last = now;
            loop.sinceFrame += step;
            const bool pressed = PressWaiting();
            host.HandleEvents(loop.engine, loop.input);
            if (host.paused_) return;
            // A still screen runs a frame only every so often, as the desktop loop does; a press wakes it.
            const bool still = loop.clock - loop.lastChange >= kStillSeconds;
            if (still && !pressed && loop.sinceFrame < kStillFramePeriod) return;
            if (!loop.mayRunFrame()) return;
            loop.clock += std::min(loop.sinceFrame, kLongestFrameStep);
            loop.sinceFrame = 0;
            host.presented_ = false;
            loop.engine.RunFrame(loop.clock);
            if (host.presented_) loop.lastChange = loop.clock;
        },
        loop, 0, 0);
}
#endif

void SdlHost::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (mixer_) mixer_->SetPaused(paused);
    if (!paused) mustRedraw_ = true;
}

// Vsync paces the frames that are presented; a frame that showed nothing new (or a driver without
// vsync) waits out the rest of the period instead of spinning. A press (a tap, a key) ends the wait
// so that it is answered at once; motion is taken in while waiting. Events wake the wait to the
// millisecond; the last part of a millisecond is slept precisely.
bool SdlHost::WaitUntil(Uint64 deadline, double ticksPerSecond, Engine& engine, TouchAndMouse& input) {
    for (Uint64 now; !quit_ && (now = SDL_GetPerformanceCounter()) < deadline;) {
        const double left = static_cast<double>(deadline - now) / ticksPerSecond;
        if (left < 0.001) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            break;
        }
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000)) && PressWaiting()) return true;
        HandleEvents(engine, input);
    }
    return false;
}

void SdlHost::Draw(Engine& engine) {
    // A press that cut the wait short is answered (its sound starts) at once, but the picture waits
    // for the next frame when one was presented less than a period ago: no frame shows twice.
    if (earlyFrame_ && !mustRedraw_ &&
        static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / SDL_GetPerformanceFrequency() < framePeriod_)
        return;
    bool changed = drawer_->Prepare(engine);
    if (!changed && !mustRedraw_) return;
    if (mustRedraw_) {
        drawer_->Render();
        SDL_RenderPresent(renderer_);
    } else {
        Present(drawer_->RenderChanges());
    }
    lastPresent_ = SDL_GetPerformanceCounter();
    mustRedraw_ = false;
    presented_ = true;
    // The sound and the icon wait for the first picture, which nothing else holds up.
    if (!mixer_) StartSound();
    if (!iconFile_.empty()) SetIcon(std::exchange(iconFile_, {}));
}

// The software renderer draws in the window's own surface: only the areas drawn need to go to the
// screen, not the whole window.
void SdlHost::Present(const std::vector<SDL_Rect>& areas) {
    const bool whole = areas.size() == 1 && areas[0].w >= screen_.width && areas[0].h >= screen_.height;
    if (whole || !softwareWindow_ || SDL_RenderFlush(renderer_) != 0 ||
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0)
        SDL_RenderPresent(renderer_);
}

void SdlHost::DrawNow(Engine& engine) {
    mustRedraw_ = true;
    Draw(engine);
}

// Without an icon the window still works: a dock shows its own. An SVG is drawn no larger than the
// largest icon a desktop shows: a few milliseconds instead of its full size's ten.
void SdlHost::SetIcon(const std::string& file) {
    SDL_RWops* source = SDL_RWFromFile(pack_.PathOf(file).c_str(), "rb");
    SDL_Surface* icon = nullptr;
    if (source && file.ends_with(".svg")) {
        icon = IMG_LoadSizedSVG_RW(source, kLargestIconSide, kLargestIconSide);
        SDL_RWclose(source);
    } else {
        icon = IMG_Load_RW(source, 1);
    }
    if (!icon) {
        SdlLog("sprout: cannot load the window icon ", pack_.PathOf(file), ": ", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool SdlHost::PressWaiting() {
    for (Uint32 type : {SDL_QUIT, SDL_WINDOWEVENT, SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_FINGERDOWN,
                        SDL_FINGERUP})
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0) return true;
    return false;
}

void SdlHost::HandleEvents(Engine& engine, TouchAndMouse& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        FollowKioskEvent(e);
        if (GoesToBackground(e)) SetPaused(true);
        else if (ComesToForeground(e)) SetPaused(false);
        // A tap's sound comes with its release: the sound device has the press's time to wake.
        if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN) && mixer_)
            mixer_->Wake();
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
        SdlLog("sprout: not opening \"", address, "\": only https addresses are opened");
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0)
        SdlLog("sprout: cannot open ", address, ": ", SDL_GetError());
}

void SdlHost::OnScreenLoaded(const std::string&) { drawer_->ScreenLoaded(); }

void SdlHost::OnScreenReady(const Engine& engine) {
    if (mixer_) mixer_->UseOnly(ClipsOf(engine));
    else heldSounds_.push_back([clips = ClipsOf(engine)](Mixer& mixer) { mixer.UseOnly(clips); });
}

void SdlHost::PlaySound(const SoundRequest& request) {
    if (mixer_) {
        mixer_->Play(request);
        return;
    }
    heldPlayers_.insert(request.channel);
    heldSounds_.push_back([request](Mixer& mixer) { mixer.Play(request); });
}

void SdlHost::SetVolume(int channel, const std::string&, float volume) {
    if (mixer_) {
        mixer_->SetVolume(channel, volume);
        return;
    }
    heldSounds_.push_back([channel, volume](Mixer& mixer) { mixer.SetVolume(channel, volume); });
}

void SdlHost::StopSound(int channel) {
    if (mixer_) {
        mixer_->Stop(channel);
        return;
    }
    heldPlayers_.erase(channel);
    heldSounds_.push_back([channel](Mixer& mixer) { mixer.Stop(channel); });
}

bool SdlHost::IsPlaying(int channel) const { return mixer_ ? mixer_->IsPlaying(channel) : heldPlayers_.count(channel) > 0; }

void SdlHost::StartSound() {
    mixer_.emplace(pack_);
    for (const auto& held : heldSounds_) held(*mixer_);
    heldSounds_.clear();
    heldPlayers_.clear();
    if (paused_) mixer_->SetPaused(true);
}

// The lines a component writes are for tests and replays; a fault is worth a user's report.
void SdlHost::OnLog(const DebugLog::Entry& entry) {
    const bool fault = entry.kind == DebugLog::Kind::Fault;
    if (fault || showLog_) SdlLog(fault ? "fault: " : "log: ", entry.text);
}

}  // namespace sprout
