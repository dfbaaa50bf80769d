// The window host on the real asset pack, 1280x800, with SDL's window renderer (run it under Xvfb:
// DISPLAY must name an X server). One frame drawn and presented for each screen, and the peak memory
// after visiting every screen (run that one alone: --benchmark_filter=VisitEveryScreen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/SdlHost.h"

namespace sprout {
namespace {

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

void DrawFrame(benchmark::State& state, const std::string& screen) {
    auto app = OpenApp(state);
    if (!app) return;
    app->Visit(kHome, 30);
    app->Visit(screen, 120);
    for (auto _ : state) app->host.DrawNow(app->engine);
    state.counters["objects"] = 0;
    app->engine.ForEachObject([&](SceneObject&) { state.counters["objects"] += 1; });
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

const bool registered = [] {
    for (const auto& screen : Screens())
        benchmark::RegisterBenchmark(("DrawFrame/" + screen).c_str(), DrawFrame, screen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VisitEveryScreen", VisitEveryScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace sprout
