#pragma once
// The real app's host: a window with a vsync'd renderer, touch and mouse fed into the engine's
// pointer input, sound through the mixer, and the frame loop on a monotonic clock.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Host.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/PackFiles.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/TouchAndMouse.h"
#include "platform/ui/Pointer.h"

namespace sprout {

struct WindowOptions {
    ScreenSize size{1280, 800};
    bool fullscreen = false;
    // Benchmarks turn it off to time drawing alone.
    bool vsync = true;
    RendererKind renderer = RendererKind::Automatic;
    // The name the window system and the desktop know the app by (its window class, its Wayland app id).
    std::string appId{};
    // The window's icon: a picture file of the pack ("" for none), set once the first frame shows.
    std::string iconFile{};
    // The debug log's lines on the standard error too, not only its faults.
    bool showLog = false;
};

class SdlHost : public Host {
public:
    // Opens the window and the renderer (the sound device follows the first frame); throws when
    // there is no window.
    // `background`, when given, is the first screen's background being read ahead: the first frame
    // takes it if it is drawn at that size.
    SdlHost(const PackFiles& pack, const WindowOptions& options, std::unique_ptr<ReadAhead> background = nullptr);
    ~SdlHost() override;

    // Called when the back key (Escape, Android's back) is pressed; the app decides what it means.
    void SetBackHandler(std::function<void(Engine&)> handler) { onBack_ = std::move(handler); }
    // Runs frames until the app quits or the window is closed; with `frameLimit` > 0, at most that many.
    void Run(Engine& engine, long frameLimit = 0);
#ifdef __EMSCRIPTEN__
    // Hands the frame loop to the browser, one frame per animation frame, and returns at once; the
    // host and the engine must outlive the call (the page's whole life). A frame runs only when
    // `mayRunFrame` says so (the files of the screen to load are there); until then the last
    // picture stays.
    void RunInBrowser(Engine& engine, std::function<bool()> mayRunFrame);
#endif
    // True while the app is in the background (another app, a hidden tab): no frames, no sound.
    bool Paused() const { return paused_; }
    // Prepares, renders and presents the engine's scene now, whether or not it changed.
    void DrawNow(Engine& engine);
    // The sprite textures loaded so far.
    const TextureCache& Textures() const { return drawer_->Textures(); }

    ScreenSize Screen() const override { return screen_; }
    void PlaySound(const SoundRequest& request) override;
    void SetVolume(int channel, const std::string&, float volume) override;
    void StopSound(int channel) override;
    bool IsPlaying(int channel) const override;
    void OpenAddress(const std::string& address) override;
    void Quit() override { quit_ = true; }
    void Draw(Engine& engine) override;
    void OnLog(const DebugLog::Entry& entry) override;
    void OnScreenLoaded(const std::string&) override;
    // Decodes the clips the new screen holds, and only those.
    void OnScreenReady(const Engine& engine) override;

private:
    // Names the app to the window system, which reads the name when video starts; then asks for video.
    static SdlLibraries::Video NamedVideo(const WindowOptions& options);
    // Lets X11's input method start without the locale's compose table; true when it was so set.
    static bool SkipComposeTable();
    void SetIcon(const std::string& file);
    void HandleEvents(Engine& engine, TouchAndMouse& input);
    void SetPaused(bool paused);
    // Waits until the performance counter reaches `deadline`, taking in events; true when a press
    // ended the wait early.
    bool WaitUntil(Uint64 deadline, double ticksPerSecond, Engine& engine, TouchAndMouse& input);
    // True when an event that must be answered at once (a press, quitting, the window) is queued.
    static bool PressWaiting();
    void UpdateScreenSize();
    // Opens the sound device and does what was asked of the sound before it was open.
    void StartSound();
    // Shows the areas of the window just rendered.
    void Present(const std::vector<SDL_Rect>& areas);
    // Pixels per window coordinate on each axis.
    Vec2 PixelsPerPoint() const;

    PackFiles pack_;
    bool composeSkipped_ = SkipComposeTable();  // before video starts, which reads it
    SdlLibraries libraries_{SdlLibraries::Video::On};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
    // Opened once the first frame shows, so that the window shows something sooner; until then
    // what is asked of the sound waits in `heldSounds_`, and the players asked to play count as playing.
    std::optional<Mixer> mixer_;
    std::vector<std::function<void(Mixer&)>> heldSounds_;
    std::set<int> heldPlayers_;
    ScreenSize screen_;
    std::string iconFile_;  // the icon still to set
    double framePeriod_ = 1.0 / 60;
    bool quit_ = false;
    bool paused_ = false;
    bool mustRedraw_ = true;
    bool presented_ = false;     // the frame showed something new
    bool softwareWindow_ = false;  // the renderer draws in the window's surface
    bool earlyFrame_ = false;    // the frame runs before its time, for a press
    Uint64 lastPresent_ = 0;     // performance counter
    bool showLog_ = false;
    std::function<void(Engine&)> onBack_;
};

}  // namespace sprout
