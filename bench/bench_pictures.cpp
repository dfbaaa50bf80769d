// The pictures of the pack as screens draw them. SPROUT_BENCH_PACKS lists the pack folders to compare
// (default: the built pack), so that two builds are measured in one run.
// - ProfessionPictureEdge: how sharp the large profession picture is on a 2400x1080 screen. It is
//   drawn as the Professions screen shows it (the texture cache at the size the screen asks for), and
//   the mean gradient of its opacity along its outline is reported (the counter "edge", opacity per
//   pixel: a soft, stretched outline spreads over many pixels of small gradient). The time is that of
//   making the picture.
// - HomeScreenPictures: the time the home screen's first frame takes to make all its pictures at
//   1280x800 (decoded side by side, as the window does), and their texture memory.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlLibraries.h"
#include "shell/MenuController.h"

namespace sprout {
namespace {

constexpr ScreenSize kScreen{2400, 1080};
constexpr const char* kPicture = "professions/astronaut";
// Opacity steps below this (per pixel) are flat parts, not the outline.
constexpr double kOutlineGradient = 0.02;

PackFiles FilesOf(const Assets& assets, const std::string& folder) {
    PackFiles files{folder, {}};
    if (const FontFile* font = assets.FindFont("text")) files.fonts[font->id] = font->file;
    return files;
}

// The size the Professions screen shows the picture at, once it has opened and settled.
PixelSize ShownSize(const Assets& assets, const std::string& folder, SDL_Renderer* renderer) {
    LayoutLoader layouts(assets, folder + "/layouts");
    MenuController::StoreAddress = assets.Setting("storeAddress");
    HeadlessHost host(60, kScreen);
    Engine engine(host, 1);
    SceneDrawer drawer(renderer, FilesOf(assets, folder));
    StartApp(engine, layouts, "Professions");
    for (int frame = 0; frame < 150; ++frame) {
        host.Step(engine);
        drawer.Prepare(engine);
    }
    return drawer.Textures().AskedSize(*assets.FindSprite(kPicture));
}

// The mean opacity gradient over the outline's pixels of an ARGB8888 picture.
double OutlineGradient(const SDL_Surface* picture, long& pixels) {
    auto alpha = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        return (row[x] >> 24) / 255.0;
    };
    double sum = 0;
    pixels = 0;
    for (int y = 1; y + 1 < picture->h; ++y)
        for (int x = 1; x + 1 < picture->w; ++x) {
            const double dx = (alpha(x + 1, y) - alpha(x - 1, y)) / 2, dy = (alpha(x, y + 1) - alpha(x, y - 1)) / 2;
            const double gradient = std::sqrt(dx * dx + dy * dy);
            if (gradient < kOutlineGradient) continue;
            sum += gradient;
            ++pixels;
        }
    return pixels ? sum / pixels : 0;
}

void BM_ProfessionPictureEdge(benchmark::State& state, const std::string& folder) {
    const Assets assets = Assets::LoadFromFolder(folder);
    const Sprite* sprite = assets.FindSprite(kPicture);
    if (!sprite) return state.SkipWithError("the pack has no professions/astronaut");
    SdlLibraries libraries{SdlLibraries::Video::Off};
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kScreen.width, kScreen.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    const PixelSize shown = ShownSize(assets, folder, renderer);
    if (shown.width == 0) return state.SkipWithError("the Professions screen does not show the picture");
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, shown.width, shown.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* copier = SDL_CreateSoftwareRenderer(drawn);
    for (auto _ : state) {
        TextureCache cache(copier, FilesOf(assets, folder));
        const TextureCache::Picture* picture = cache.Get(*sprite, shown);
        if (!picture || !picture->texture) return state.SkipWithError("the picture cannot be made");
        // Copied as it is, opacity included, at the size the screen shows it.
        SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(copier, picture->texture, nullptr, nullptr);
        SDL_RenderFlush(copier);
    }
    long pixels = 0;
    state.counters["edge"] = OutlineGradient(drawn, pixels);
    state.counters["outline_px"] = static_cast<double>(pixels);
    state.counters["shown_w"] = shown.width;
    state.counters["shown_h"] = shown.height;
    state.counters["file_w"] = sprite->pixelWidth;
    SDL_DestroyRenderer(copier);
    SDL_FreeSurface(drawn);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

void BM_HomeScreenPictures(benchmark::State& state, const std::string& folder) {
    const Assets assets = Assets::LoadFromFolder(folder);
    LayoutLoader layouts(assets, folder + "/layouts");
    MenuController::StoreAddress = assets.Setting("storeAddress");
    SdlLibraries libraries{SdlLibraries::Video::Off};
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessHost host(60, {1280, 800});
        Engine engine(host, 1);
        StartApp(engine, layouts, "InitialisingScene");
        host.Step(engine);
        SceneDrawer drawer(renderer, FilesOf(assets, folder));
        state.ResumeTiming();
        drawer.Prepare(engine);
        bytes = drawer.Textures().LoadedBytes();
    }
    state.counters["texture_MiB"] = static_cast<double>(bytes) / (1 << 20);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

const bool kRegistered = [] {
    const char* listed = std::getenv("SPROUT_BENCH_PACKS");
    std::istringstream folders(listed && *listed ? listed : SPROUT_BUILD_DIR "/assets");
    for (std::string folder; folders >> folder;)
    {
        benchmark::RegisterBenchmark(("BM_ProfessionPictureEdge/" + folder).c_str(), BM_ProfessionPictureEdge, folder)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_HomeScreenPictures/" + folder).c_str(), BM_HomeScreenPictures, folder)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace sprout
