#include "app/App.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Monkey.h"
#include "app/PackFileCheck.h"
#include "app/Replay.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/RwFileReader.h"
#include "platform/sdl/SdlHost.h"
#include "shell/Config.h"
#include "shell/MenuController.h"
#include "shell/ParentsGate.h"

namespace sprout {

namespace {
// The component and operation of every screen's home button.
constexpr const char* kNavigation = "MenuController";
constexpr const char* kGoHome = "GotoHOme";
constexpr const char* kRateUsPopup = "RateUs_canvas";
constexpr const char* kQuitButton = "Panel/Quit";

std::string PackFolder(const AppOptions& options) {
    if (!options.assets.empty()) return options.assets;
    char* base = SDL_GetBasePath();
    const std::filesystem::path programFolder = base ? base : "";
    SDL_free(base);
    // Beside the program, where the build puts the pack (build/sprout, build/assets); otherwise where
    // an installation puts it (bin/sprout, share/sprout).
    const std::filesystem::path built = programFolder / "assets";
    std::error_code error;
    if (std::filesystem::exists(built / "pack.json", error)) return built.string();
    return (programFolder / SPROUT_INSTALLED_PACK).lexically_normal().string();
}

PackFiles FilesOf(const Assets& assets, const std::string& folder) {
    PackFiles files{folder, {}};
    if (const FontFile* font = assets.FindFont("text")) files.fonts[font->id] = font->file;
    return files;
}

SceneObject* FindNamed(SceneObject& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (SceneObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

Behaviour* FindActiveComponent(const SceneObject& root, const std::string& typeName) {
    for (const auto& child : root.Children()) {
        if (!child->ActiveSelf() || child->MarkedForDestruction()) continue;
        for (const auto& c : child->Components())
            if (typeName == c->GetTypeName()) return c.get();
        if (Behaviour* found = FindActiveComponent(*child, typeName)) return found;
    }
    return nullptr;
}

int RunCheck(const Assets& assets, const std::string& folder, std::ostream& errors) {
    int problems = CheckPackFiles(assets, errors) + CheckLayouts(assets, folder + "/layouts", errors);
    if (problems > 0) errors << problems << " problem" << (problems == 1 ? "" : "s") << " found\n";
    return problems > 0 ? 1 : 0;
}

int RunWindow(const AppOptions& options, const PackFiles& files, LayoutLoader& layouts) {
    SdlHost host(files, {options.size, options.fullscreen, true, options.renderer});
    Engine engine(host, options.seed.value_or(std::random_device{}()));
    StartApp(engine, layouts, options.screen);
    host.SetBackHandler(GoBackHome);
    host.Run(engine, options.frames);
    return 0;
}

#ifdef __EMSCRIPTEN__
// In the browser the frames run after main() has returned, so everything they use lives on the heap
// for the page's whole life.
struct BrowserApp {
    BrowserApp(const AppOptions& options, const std::string& folder)
        : assets(Assets::LoadFromFolder(folder, reader)),
          files(FilesOf(assets, folder)),
          layouts(assets, folder + "/layouts", reader),
          host(files, {options.size, options.fullscreen, true, options.renderer}),
          engine(host, options.seed.value_or(std::random_device{}())) {}
    const RwFileReader reader;
    const Assets assets;
    const PackFiles files;
    LayoutLoader layouts;
    SdlHost host;
    Engine engine;
};

int RunInBrowser(const AppOptions& options, const std::string& folder) {
    auto* app = new BrowserApp(options, folder);
    MenuController::StoreAddress = options.storeAddress.value_or(app->assets.Setting("storeAddress"));
    StartApp(app->engine, app->layouts, options.screen);
    app->engine.SetScreenFinder(WithoutQuitButton(app->layouts.Finder()));
    app->host.SetBackHandler(GoBackHome);
    // A screen's pictures and sounds come with the page when it is first opened (web/index.html):
    // the frames wait for them with the loading overlay on show.
    Engine& engine = app->engine;
    app->host.RunInBrowser(engine, [&engine] {
        const std::string* screen = engine.PendingScreen();
        return !screen || EM_ASM_INT({ return sproutScreenReady(UTF8ToString($0)); }, screen->c_str()) != 0;
    });
    return 0;
}
#endif

int RunHeadless(const AppOptions& options, const PackFiles& files, LayoutLoader& layouts, std::ostream& errors) {
    std::ifstream scriptFile(options.script);
    if (!scriptFile) {
        errors << "sprout: cannot read the script " << options.script << "\n";
        return 2;
    }
    std::ofstream events(options.events);
    if (!events) {
        errors << "sprout: cannot write the events to " << options.events << "\n";
        return 1;
    }
    if (!options.screenshots.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshots, error);
    }
    try {
        std::vector<ReplayStep> steps = ParseScript(scriptFile, options.script);
        HeadlessHost host(options.fps, options.size);
        Engine engine(host, options.seed.value_or(1));
        StartApp(engine, layouts, options.screen);
        Replay replay(engine, host, {options.script, options.screenshots, files}, events);
        replay.Run(steps);
    } catch (const ScriptError& e) {
        errors << e.what() << "\n";
        return 2;
    }
    return 0;
}
int RunMonkey(const AppOptions& options, LayoutLoader& layouts, std::ostream& errors) {
    std::ofstream events;
    if (!options.events.empty()) {
        events.open(options.events);
        if (!events) {
            errors << "sprout: cannot write the events to " << options.events << "\n";
            return 1;
        }
    }
    Monkey monkey({*options.monkey, options.fps, options.size, events.is_open() ? &events : nullptr},
                  [&](Engine& engine) { StartApp(engine, layouts, kHomeScreen); });
    std::optional<MonkeyFailure> failure = monkey.Run(options.steps);
    monkey.Report(errors);
    if (!failure) return 0;
    errors << "sprout: monkey " << *options.monkey << ": " << failure->problem << "\n" << failure->reproduction;
    return 1;
}
}  // namespace

void StartApp(Engine& engine, LayoutLoader& layouts, const std::string& screen) {
    // What a run shares across screens starts as in a new process (tests and the monkey run many).
    Config::SliderValue = 0;
    ParentsGate::ShutUntil = 0;
    ParentsGate::WrongAnswers = 0;
    engine.SetScreenFinder(layouts.Finder());
    engine.LoadScreen(kHomeScreen);
    if (screen != kHomeScreen) engine.QueueInput([&engine, screen] { engine.LoadScreen(screen); });
}

void GoBackHome(Engine& engine) {
    engine.QueueInput([&engine] {
        if (engine.ActiveScreenName() == kHomeScreen) return;
        Behaviour* navigation = FindActiveComponent(engine.ScreenRoot(), kNavigation);
        const OperationInfo* goHome = navigation ? navigation->Type().FindOperation(kGoHome) : nullptr;
        if (!goHome) {
            engine.LoadScreen(kHomeScreen);  // a screen without navigation still lets the child go home
            return;
        }
        engine.CallOperation(*navigation, *goHome, {});
    });
}

ScreenFinder WithoutQuitButton(ScreenFinder finder) {
    return [finder = std::move(finder)](const std::string& name) -> std::optional<ScreenBuilder> {
        std::optional<ScreenBuilder> builder = finder(name);
        if (!builder || name != kHomeScreen) return builder;
        return ScreenBuilder([build = std::move(*builder)](SceneObject& root) {
            build(root);
            if (SceneObject* popup = FindNamed(root, kRateUsPopup))
                if (SceneObject* quit = popup->FindPath(kQuitButton)) quit->SetActive(false);
        });
    };
}

int RunApp(const AppOptions& options, std::ostream& errors) {
    const std::string folder = PackFolder(options);
    try {
#ifdef __EMSCRIPTEN__
        if (options.mode == AppOptions::Mode::Window) return RunInBrowser(options, folder);
#endif
        const RwFileReader reader;
        const Assets assets = Assets::LoadFromFolder(folder, reader);
        if (options.mode == AppOptions::Mode::Check) return RunCheck(assets, folder, errors);
        const PackFiles files = FilesOf(assets, folder);
        // The rate-us answer opens the store page from the pack's settings, or the command line's.
        MenuController::StoreAddress = options.storeAddress.value_or(assets.Setting("storeAddress"));
        LayoutLoader layouts(assets, folder + "/layouts", reader);
        if (!layouts.HasScreen(options.screen)) {
            errors << "sprout: there is no screen \"" << options.screen << "\" in " << folder << "/layouts\n";
            return 2;
        }
        if (options.monkey) return RunMonkey(options, layouts, errors);
        if (options.mode == AppOptions::Mode::Headless) return RunHeadless(options, files, layouts, errors);
        return RunWindow(options, files, layouts);
    } catch (const std::exception& e) {
        errors << "sprout: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace sprout
