#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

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
#include "platform/Fault.h"
#include "platform/FileText.h"
#include "platform/WebAddress.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/RwFileReader.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/TextureCache.h"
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
// The pack's picture that the desktop icons are drawn from, and the window's icon.
constexpr const char* kIconSprite = "ui/icon";
// The largest replay script: the random tester's reproductions run to a few megabytes.
constexpr size_t kLargestScript = 32u << 20;

// Where the app reads its pack and layouts: on the desktop the file system through the standard
// library, which refuses a device or a FIFO before opening it; elsewhere through SDL, which reaches
// an Android app's packaged files and the browser's in-memory files.
const FileReader& AppFiles() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
    static const RwFileReader reader;
    return reader;
#else
    return LocalFiles();
#endif
}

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

// The pack's store address, which the rate-us answer opens: "" when there is none or it is one the
// app may open.
std::string StoreAddressProblem(const Assets& assets) {
    const std::string address = assets.Setting("storeAddress");
    if (address.empty() || IsSafeWebAddress(address)) return "";
    return "pack: the setting \"storeAddress\" needs an https address, not \"" + QuotedCut(address) + "\"";
}

int RunCheck(const Assets& assets, const std::string& folder, std::ostream& errors) {
    const std::string store = StoreAddressProblem(assets);
    if (!store.empty()) errors << store << "\n";
    int problems = !store.empty() + CheckPackFiles(assets, errors) + CheckLayouts(assets, folder + "/layouts", errors);
    if (problems > 0) errors << problems << " problem" << (problems == 1 ? "" : "s") << " found\n";
    return problems > 0 ? 1 : 0;
}

// The screens a run starts on are built once before it starts: a run that could not show them would
// leave an empty window (in full screen, no way out) or a replay of nothing.
bool StartScreensBuild(LayoutLoader& layouts, const AppOptions& options, std::ostream& errors) {
    std::vector<std::string> screens{kHomeScreen};
    if (options.screen != kHomeScreen && !options.monkey) screens.push_back(options.screen);
    bool built = true;
    for (const auto& screen : screens)
        for (const auto& problem : layouts.CheckScreen(screen)) {
            errors << "sprout: the screen " << screen << " cannot be built: " << problem.what() << "\n";
            built = false;
        }
    return built;
}

// The largest picture the start screen opens with, the background that fills its window, decoded
// on a thread of its own from now on; none for a full-screen window, whose size is known only
// once it is open.
std::unique_ptr<ReadAhead> ReadStartBackground(const AppOptions& options, const PackFiles& files, LayoutLoader& layouts) {
    if (options.fullscreen) return nullptr;
    auto pixels = [](const Sprite* sprite) { return static_cast<long>(sprite->pixelWidth) * sprite->pixelHeight; };
    const Sprite* largest = nullptr;
    for (const Sprite* sprite : layouts.OpeningSprites(options.screen))
        if (!largest || pixels(sprite) > pixels(largest)) largest = sprite;
    if (!largest) return nullptr;
    return std::make_unique<ReadAhead>(files, *largest, PixelSize{options.size.width, options.size.height});
}

int RunWindow(const AppOptions& options, const Assets& assets, const PackFiles& files, LayoutLoader& layouts,
              std::unique_ptr<ReadAhead> background) {
    const Sprite* icon = assets.FindSprite(kIconSprite);
    SdlHost host(files,
                 {options.size, options.fullscreen, true, options.renderer, kAppId, icon ? icon->file : "", options.verbose},
                 std::move(background));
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
        : assets(Assets::LoadFromFolder(folder, AppFiles())),
          files(FilesOf(assets, folder)),
          layouts(assets, folder + "/layouts", AppFiles()),
          host(files, {options.size, options.fullscreen, true, options.renderer}),
          engine(host, options.seed.value_or(std::random_device{}())) {}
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
    app->host.RunInBrowser(app->engine, [engine = &app->engine] {
        const std::string* screen = engine->PendingScreen();
        return !screen || EM_ASM_INT({ return sproutScreenReady(UTF8ToString($0)); }, screen->c_str()) != 0;
    });
    return 0;
}
#endif

// Closes the events file; false, with a message, when some of them could not be written.
bool EventsWritten(std::ofstream& events, const std::string& file, std::ostream& errors) {
    events.close();
    if (events) return true;
    errors << "sprout: cannot write the events to " << file << " (" << std::strerror(errno) << ")\n";
    return false;
}

int RunHeadless(const AppOptions& options, const PackFiles& files, LayoutLoader& layouts, std::ostream& errors) {
    std::istringstream scriptText;
    try {
        scriptText.str(ReadFileText(options.script, kLargestScript));
    } catch (const FileTextError& e) {
        errors << "sprout: cannot read the script " << e.what() << "\n";
        return 2;
    }
    std::ofstream events(options.events);
    if (!events) {
        errors << "sprout: cannot write the events to " << options.events << "\n";
        return 1;
    }
    const std::string screenshots = options.screenshots.empty() ? options.out : options.screenshots;
    const std::string dumps = options.out.empty() ? options.screenshots : options.out;
    for (const std::string& folder : {screenshots, dumps}) {
        std::error_code error;
        if (!folder.empty()) std::filesystem::create_directories(folder, error);
    }
    std::vector<ReplayStep> steps;
    try {
        steps = ParseScript(scriptText, options.script);
    } catch (const ScriptError& e) {
        errors << e.what() << "\n";
        return 2;
    }
    HeadlessHost host(options.fps, options.size);
    Engine engine(host, options.seed.value_or(1));
    StartApp(engine, layouts, options.screen);
    int status = 0;
    try {
        Replay replay(engine, host, {options.script, screenshots, files, dumps, nullptr}, events);
        replay.Run(steps);
    } catch (const ScriptError& e) {
        errors << e.what() << "\n";
        status = 2;
    }
    // A refused screen shows in the events only as a fault line; the run does not pass for it. Said
    // after a bad step too, which a refused screen often explains.
    for (const auto& [screen, problem] : engine.RefusedScreens())
        errors << "sprout: the screen " << screen << " was refused during the replay: " << problem << "\n";
    if (status == 0 && !engine.RefusedScreens().empty()) status = 1;
    return EventsWritten(events, options.events, errors) ? status : std::max(status, 1);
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
    if (events.is_open() && !EventsWritten(events, options.events, errors)) return 1;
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
        const Assets assets = Assets::LoadFromFolder(folder, AppFiles());
        if (options.mode == AppOptions::Mode::Check) return RunCheck(assets, folder, errors);
        const PackFiles files = FilesOf(assets, folder);
        // The rate-us answer opens the store page from the pack's settings, or the command line's.
        if (std::string problem = StoreAddressProblem(assets); !problem.empty() && !options.storeAddress) {
            errors << "sprout: " << problem << "\n";
            return 1;
        }
        if (const FontFile* font = assets.FindFont("text")) {
            if (std::string problem = FontFileProblem(assets.PathOf(font->file)); !problem.empty()) {
                errors << "sprout: pack: the font \"text\": " << assets.PathOf(font->file) << " " << problem << "\n";
                return 1;
            }
        }
        MenuController::StoreAddress = options.storeAddress.value_or(assets.Setting("storeAddress"));
        LayoutLoader layouts(assets, folder + "/layouts", AppFiles());
        if (!layouts.HasScreen(options.screen)) {
            errors << "sprout: there is no screen \"" << QuotedCut(options.screen) << "\" in " << folder << "/layouts\n";
            return 2;
        }
        // A window's background is decoded while the rest gets ready, from here on.
        const bool window = options.mode == AppOptions::Mode::Window && !options.monkey;
        std::unique_ptr<ReadAhead> background = window ? ReadStartBackground(options, files, layouts) : nullptr;
        if (!StartScreensBuild(layouts, options, errors)) return 1;
        if (options.monkey) return RunMonkey(options, layouts, errors);
        if (options.mode == AppOptions::Mode::Headless) return RunHeadless(options, files, layouts, errors);
        return RunWindow(options, assets, files, layouts, std::move(background));
    } catch (const std::exception& e) {
        errors << "sprout: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace sprout
