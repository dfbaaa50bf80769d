// On the screens of desktops and tablets, from 1280x800 to 3840x2160, no picture of any screen is
// drawn larger than the pixels its texture was made at: SVG pictures are drawn at the size shown. Only
// the backgrounds, soft scenes kept as bitmaps, are made larger than their files.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlLibraries.h"
#include "shell/MenuController.h"
#include "tests/support/BuiltPack.h"

namespace sprout {
namespace {

namespace fs = std::filesystem;

// A texture within the cache's slack of two pixels serves its size.
constexpr double kMostStretch = 1.05;
// Backgrounds are soft bitmaps at 1280x720, made larger smoothly: three times on a 3840x2160 screen.
constexpr double kMostBackgroundStretch = 3 * kMostStretch;

TEST(PictureSharpness, NoPictureOfAnyScreenIsDrawnLargerThanItWasMade) {
    if (!fs::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    Assets assets = Assets::LoadFromFolder(kBuiltPack);
    LayoutLoader layouts(assets, kSourceLayouts);
    MenuController::StoreAddress = assets.Setting("storeAddress");
    PackFiles files{kBuiltPack, {}};
    if (const FontFile* font = assets.FindFont("text")) files.fonts[font->id] = font->file;
    SdlLibraries libraries{SdlLibraries::Video::Off};
    for (ScreenSize size : {ScreenSize{1280, 800}, ScreenSize{2400, 1080}, ScreenSize{2560, 1600}, ScreenSize{3840, 2160}}) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer) << SDL_GetError();
        for (const auto& entry : fs::directory_iterator(kSourceLayouts)) {
            if (entry.path().extension() != ".json") continue;
            const std::string screen = entry.path().stem().string();
            SCOPED_TRACE(screen + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            HeadlessHost host(60, size);
            Engine engine(host, 1);
            SceneDrawer drawer(renderer, files);
            StartApp(engine, layouts, screen);
            // Every frame is prepared, as a window does; once the opening motion has settled, every
            // picture has been made again at the size it rests at.
            for (int frame = 1; frame <= 150; ++frame) {
                host.Step(engine);
                drawer.Prepare(engine);
            }
            for (const TextureCache::Stretch& stretch : drawer.Textures().Stretches()) {
                const bool background = stretch.id.starts_with("backgrounds/");
                EXPECT_LE(stretch.ratio, background ? kMostBackgroundStretch : kMostStretch) << stretch.id;
            }
            EXPECT_EQ(engine.ActiveScreenName(), screen);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
}

// A background covers the screen, so it must come out opaque: a frame then copies it instead of
// blending it, the software renderer's fastest path (a single part-covered row is enough to lose it).
TEST(PictureSharpness, EveryBackgroundIsOpaqueAtTheSizesItIsDrawnAt) {
    if (!fs::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    Assets assets = Assets::LoadFromFolder(kBuiltPack);
    SdlLibraries libraries{SdlLibraries::Video::Off};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer) << SDL_GetError();
    const std::vector<const Sprite*> backgrounds = assets.SpritesUnder("backgrounds");
    for (const Sprite* background : backgrounds) {
        const Sprite& sprite = *background;
        // 1280x800, 2400x1080 and 1024x768 covered by a 16:9 picture.
        for (PixelSize size : {PixelSize{1422, 800}, PixelSize{2400, 1350}, PixelSize{1365, 768}}) {
            TextureCache cache(renderer, PackFiles{kBuiltPack, {}});
            const TextureCache::Picture* picture = cache.Get(sprite, size);
            ASSERT_TRUE(picture) << sprite.id;
            EXPECT_TRUE(picture->opaque) << sprite.id << " at " << size.width << "x" << size.height;
        }
    }
    EXPECT_FALSE(backgrounds.empty());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace sprout
