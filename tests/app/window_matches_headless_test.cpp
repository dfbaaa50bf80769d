// Every screen of the real app, the parents' gate and the rate-us popup, drawn as a window draws
// them (one SDL drawer on a software renderer that has drawn every frame before, only the changes
// where it can) and as a headless screenshot draws them (a fresh drawer, the whole frame), must
// look the same: no element may show on one and not on the other.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "BuiltApp.h"
#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/Text.h"
#include "tests/shell/GateCode.h"
#include "tests/support/BuiltPack.h"

namespace sprout {
namespace {

namespace fs = std::filesystem;

// A pixel differs when no pixel of the other picture within one pixel of it comes within this much
// on every channel: textures made at sizes a pixel or two apart, or placed half a pixel apart, blur
// and shift edges by about a pixel, which is no missing element. A square of this many pixels a
// side differs when this many of its pixels do.
constexpr int kLargestPixelDifference = 64;
constexpr int kSquare = 8;
constexpr int kDifferingPixels = 8;
// A drawer as a window holds it: it draws every frame, the first whole, then only what changed.
class WindowDrawer {
public:
    WindowDrawer(const PackFiles& pack, ScreenSize size) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        drawer_ = std::make_unique<SceneDrawer>(renderer_, pack);
    }
    ~WindowDrawer() {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Draw(Engine& engine) {
        const bool changed = drawer_->Prepare(engine);
        if (first_) drawer_->Render();
        else if (changed) drawer_->RenderChanges();
        first_ = false;
        SDL_RenderFlush(renderer_);
    }
    void ScreenLoaded() { drawer_->ScreenLoaded(); }
    SDL_Surface* Picture() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
    bool first_ = true;
};

Uint32 PixelAt(const SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

int ChannelDifference(Uint32 p, Uint32 q) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)));
    return d;
}

// How far the pixel (x, y) of `a` is from the nearest match among the pixels around (x, y) of `b`.
int Mismatch(const SDL_Surface* a, const SDL_Surface* b, int x, int y) {
    int best = 255;
    for (int v = std::max(0, y - 1); v <= std::min(b->h - 1, y + 1); ++v)
        for (int u = std::max(0, x - 1); u <= std::min(b->w - 1, x + 1); ++u)
            best = std::min(best, ChannelDifference(PixelAt(a, x, y), PixelAt(b, u, v)));
    return best;
}

// The squares where two pictures of one size differ, described, or "" when they look the same;
// `marked` (a copy of one of them) gets the differing pixels in red.
std::string Differences(const SDL_Surface* a, const SDL_Surface* b, SDL_Surface* marked) {
    std::ostringstream out;
    int count = 0;
    for (int top = 0; top < a->h; top += kSquare)
        for (int left = 0; left < a->w; left += kSquare) {
            int differing = 0;
            for (int y = top; y < std::min(top + kSquare, a->h); ++y)
                for (int x = left; x < std::min(left + kSquare, a->w); ++x)
                    if (std::max(Mismatch(a, b, x, y), Mismatch(b, a, x, y)) > kLargestPixelDifference) {
                        ++differing;
                        static_cast<Uint32*>(marked->pixels)[y * marked->pitch / 4 + x] = 0xffff0000u;
                    }
            if (differing < kDifferingPixels) continue;
            if (count++ < 5) out << " (" << left << "," << top << ");";
        }
    if (count == 0) return "";
    return std::to_string(count) + " squares of " + std::to_string(kSquare) + " px differ, e.g. at" + out.str();
}

// A screen size and the frame rate the window draws at.
struct WindowRun {
    ScreenSize size;
    int fps;
};

class WindowMatchesHeadless : public ::testing::TestWithParam<WindowRun> {
protected:
    void SetUp() override {
        if (!testing::BuiltApp::Available()) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
        app = std::make_unique<testing::BuiltApp>();
        host = std::make_unique<HeadlessHost>(GetParam().fps, GetParam().size);
        engine = std::make_unique<Engine>(*host);
        pointer = std::make_unique<PointerInput>(*engine);
        window = std::make_unique<WindowDrawer>(app->files, GetParam().size);
        host->SetDrawHandler([this](Engine& e) { window->Draw(e); });
        StartApp(*engine, *app->layouts, "InitialisingScene");
        host->Step(*engine);
    }

    // Compares what the window shows with a headless picture of the same moment; both are kept
    // in the temporary folder when they differ.
    void Compare(const std::string& what) {
        SCOPED_TRACE(what);
        // A new screenshot each time: one kept from an earlier screen reuses its textures at their old sizes.
        Screenshot screenshot(app->files);
        SDL_Surface* headless = screenshot.Take(*engine);
        SDL_Surface* marked = SDL_DuplicateSurface(window->Picture());
        const std::string differences = Differences(window->Picture(), headless, marked);
        if (differences.empty()) {
            SDL_FreeSurface(marked);
            return;
        }
        const fs::path folder = fs::temp_directory_path() / "sprout-window-vs-headless";
        fs::create_directories(folder);
        const std::string name =
            what + "-" + std::to_string(GetParam().size.width) + "x" + std::to_string(GetParam().size.height);
        IMG_SavePNG(window->Picture(), (folder / (name + "-window.png")).c_str());
        IMG_SavePNG(headless, (folder / (name + "-headless.png")).c_str());
        IMG_SavePNG(marked, (folder / (name + "-marked.png")).c_str());
        SDL_FreeSurface(marked);
        ADD_FAILURE() << what << ": " << differences << " (pictures in " << folder << ")";
    }
    void Tap(const std::string& path) {
        const Vec2 pixel = CenterPixel(*engine, *engine->FindPath(path));
        pointer->Press(0, pixel);
        host->Step(*engine);
        pointer->Release(0, pixel);
        host->Step(*engine);
    }

    SdlLibraries libraries{SdlLibraries::Video::Off};
    std::unique_ptr<testing::BuiltApp> app;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PointerInput> pointer;
    std::unique_ptr<WindowDrawer> window;
};

TEST_P(WindowMatchesHeadless, EveryScreenTheGateAndThePopup) {
    host->RunFor(*engine, 3);
    Compare("home");

    // A grown-up holds the parents' button, then answers the gate; the popup grows in over a second.
    const Vec2 parents = CenterPixel(*engine, *engine->FindPath("Canvas/Parents"));
    pointer->Press(0, parents);
    host->RunFor(*engine, 2.1);
    pointer->Release(0, parents);
    host->RunFor(*engine, 0.5);
    ASSERT_TRUE(engine->FindPath("Canvas/Gate")->ActiveSelf());
    Compare("gate");
    for (int digit : testing::GateCode(engine->FindPath("Canvas/Gate/Panel/Question")->Require<Text>().content))
        Tap("Canvas/Gate/Panel/Keys/" + std::to_string(digit));
    ASSERT_TRUE(engine->FindPath("Canvas/RateUs_canvas")->ActiveSelf());
    host->RunFor(*engine, 1.5);
    Compare("popup");

    int screens = 0;
    for (const auto& entry : fs::directory_iterator(kSourceLayouts)) {
        const std::string screen = entry.path().stem().string();
        if (entry.path().extension() != ".json" || screen == "InitialisingScene") continue;
        ++screens;
        engine->LoadScreen(screen);
        window->ScreenLoaded();
        host->RunFor(*engine, 4);  // its entrance is over
        ASSERT_EQ(engine->ActiveScreenName(), screen);
        Compare(screen);
    }
    EXPECT_GE(screens, 11);
    EXPECT_TRUE(engine->Log().Faults().empty()) << engine->Log().Faults().front();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowMatchesHeadless,
                         ::testing::Values(WindowRun{{1280, 800}, 60}, WindowRun{{1024, 768}, 30},
                                           WindowRun{{2400, 1080}, 30}),
                         [](const auto& info) {
                             const WindowRun& run = info.param;
                             return std::to_string(run.size.width) + "x" + std::to_string(run.size.height) + "at" +
                                    std::to_string(run.fps);
                         });

}  // namespace
}  // namespace sprout
