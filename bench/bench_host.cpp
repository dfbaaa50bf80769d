// The window host on the real asset pack, 1280x800, with SDL's window renderer (run it under Xvfb:
// DISPLAY must name an X server, or on SDL_VIDEODRIVER=dummy for the software renderer alone). One
// frame drawn and presented for each screen, and the peak memory after visiting every screen (run
// that one alone: --benchmark_filter=VisitEveryScreen), and how evenly the frame loop paces its
// frames. The picture boards with their pictures turned: a whole frame with every picture turned,
// and a frame of a board tapped four times a second (only the changed areas drawn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/TypeRegistry.h"
#include "platform/sdl/SdlHost.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/SpriteRenderer.h"
#include "vocabulary/AnimatorScript.h"

namespace sprout {
namespace {

// Turns its object a little every frame, so that every frame shows something new, and notes when
// each frame ran.
class Turner : public Behaviour {
    SPROUT_COMPONENT(Turner)
public:
    std::vector<Uint64> frames;
    void OnEveryFrame() override {
        frames.push_back(SDL_GetPerformanceCounter());
        Object().SetLocalRotation(FromEuler({0, 0, static_cast<float>(frames.size())}));
    }
};
SPROUT_REGISTER(Turner) {}

const std::string kPack = SPROUT_BUILD_DIR "/assets";
constexpr const char* kHome = "InitialisingScene";

// The app as the program builds it, on a window without vsync so that drawing alone is timed.
struct WindowApp {
    WindowApp()
        : assets(Assets::LoadFromFolder(kPack)),
          layouts(assets, kPack + "/layouts"),
          host(PackFiles{kPack, {{"text", assets.FindFont("text")->file}}}, {{1280, 800}, false, false}),
          engine(host, 1) {
        engine.SetScreenFinder(layouts.Finder());
    }
    // Opens a screen and lets its entrance play out (every frame drawn).
    void Visit(const std::string& screen, int frames) {
        engine.LoadScreen(screen);
        for (int i = 0; i < frames; ++i) {
            clock += 1.0 / 60;
            engine.RunFrame(clock);
        }
    }
    Assets assets;
    LayoutLoader layouts;
    SdlHost host;
    Engine engine;
    double clock = 0;
};

// The screens of the pack, the home screen first (it publishes what the others read).
std::vector<std::string> Screens() {
    std::vector<std::string> screens;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kPack + "/layouts", error))
        if (entry.path().extension() == ".json") screens.push_back(entry.path().stem().string());
    std::sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) {
        return (a == kHome) > (b == kHome) || ((a == kHome) == (b == kHome) && a < b);
    });
    return screens;
}

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

std::unique_ptr<WindowApp> OpenApp(benchmark::State& state) {
    try {
        return std::make_unique<WindowApp>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// The app on a screen opened from the home screen, after `frames` frames of it.
std::unique_ptr<WindowApp> OpenOn(benchmark::State& state, const std::string& screen, int frames) {
    auto app = OpenApp(state);
    if (!app) return nullptr;
    app->Visit(kHome, 30);
    app->Visit(screen, frames);
    return app;
}

void DrawFrame(benchmark::State& state, const std::string& screen) {
    auto app = OpenOn(state, screen, 120);
    if (!app) return;
    for (auto _ : state) app->host.DrawNow(app->engine);
    state.counters["objects"] = 0;
    app->engine.ForEachObject([&](SceneObject&) { state.counters["objects"] += 1; });
}

const char* const kBoards[] = {"Fruits", "Vegetables"};

// The pictures of a board, in the order in which they come up.
std::vector<SceneObject*> BoardPictures(Engine& engine) {
    std::vector<SceneObject*> pictures;
    if (SceneObject* controller = engine.FindPath("Controller"))
        for (const ObjectRef& picture : controller->Require<AnimatorScript>().AllObjects) pictures.push_back(&*picture);
    return pictures;
}

// A whole frame of a board whose pictures are all turned, each by its own angle.
void BoardTurned(benchmark::State& state, const std::string& board) {
    auto app = OpenOn(state, board, 180);
    if (!app) return;
    const std::vector<SceneObject*> pictures = BoardPictures(app->engine);
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->SetLocalRotation(FromEuler({0, 0, (i % 2 ? -1.0f : 1.0f) * (4.0f + static_cast<float>(i))}));
    for (auto _ : state) app->host.DrawNow(app->engine);
    state.counters["turned"] = static_cast<double>(pictures.size());
}

// A board tapped as a child taps it, four times a second, its pictures one after another: the mean
// frame, the engine's part and the changed areas drawn and presented.
void BoardTapped(benchmark::State& state, const std::string& board) {
    auto app = OpenOn(state, board, 180);
    if (!app) return;
    const std::vector<SceneObject*> pictures = BoardPictures(app->engine);
    if (pictures.empty()) {
        state.SkipWithError("no pictures on the board");
        return;
    }
    PointerInput pointer(app->engine);
    long frame = 0;
    size_t next = 0;
    auto step = [&] {
        if (frame++ % 15 == 0) {
            const Vec2 pixel = CenterPixel(app->engine, *pictures[next++ % pictures.size()]);
            pointer.Press(0, pixel);
            pointer.Release(0, pixel);
        }
        app->clock += 1.0 / 60;
        app->engine.RunFrame(app->clock);
    };
    for (int i = 0; i < 60 * 4; ++i) step();  // every picture tapped once before the timing
    for (auto _ : state) step();
}

void VisitEveryScreen(benchmark::State& state) {
    for (auto _ : state) {
        auto app = OpenApp(state);
        if (!app) return;
        app->host.DrawNow(app->engine);  // the window and its renderer, nothing on show yet
        state.counters["empty_window_rss_MB"] = StatusKilobytes("VmRSS:") / 1024.0;
        for (const auto& screen : Screens()) app->Visit(screen, 180);
        state.counters["peak_rss_MB"] = StatusKilobytes("VmHWM:") / 1024.0;
        state.counters["rss_MB"] = StatusKilobytes("VmRSS:") / 1024.0;
        state.counters["textures"] = static_cast<double>(app->host.Textures().LoadedCount());
        state.counters["texture_MB"] = app->host.Textures().LoadedBytes() / (1024.0 * 1024.0);
        state.counters["screens"] = static_cast<double>(Screens().size());
    }
}

// The frame loop itself, its window without vsync so that its own wait paces it: the median
// interval between frames against the display's period, while a picture turns all the time.
void FramePacing(benchmark::State& state) {
    auto app = OpenApp(state);
    if (!app) return;
    Turner* turner = nullptr;
    app->engine.AddScreen("Turning", [&](SceneObject& root) {
        SceneObject& picture = root.AddChild("Picture");
        picture.AddComponent<SpriteRenderer>().sprite = app->assets.SpritesUnder("letters").front();
        turner = &picture.AddComponent<Turner>();
    });
    app->engine.LoadScreen("Turning");
    for (auto _ : state) app->host.Run(app->engine, 300);
    std::vector<double> intervals;
    for (size_t i = 1; turner && i < turner->frames.size(); ++i)
        intervals.push_back(1000.0 * static_cast<double>(turner->frames[i] - turner->frames[i - 1]) /
                            static_cast<double>(SDL_GetPerformanceFrequency()));
    if (intervals.empty()) return;
    std::sort(intervals.begin(), intervals.end());
    state.counters["median_interval_ms"] = intervals[intervals.size() / 2];
    state.counters["frames"] = static_cast<double>(intervals.size() + 1);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) state.counters["display_hz"] = mode.refresh_rate;
}

const bool registered = [] {
    for (const auto& screen : Screens())
        benchmark::RegisterBenchmark(("DrawFrame/" + screen).c_str(), DrawFrame, screen)->Unit(benchmark::kMillisecond);
    for (const std::string board : kBoards) {
        benchmark::RegisterBenchmark(("BoardTurned/" + board).c_str(), BoardTurned, board)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BoardTapped/" + board).c_str(), BoardTapped, board)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("VisitEveryScreen", VisitEveryScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FramePacing", FramePacing)->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace sprout
