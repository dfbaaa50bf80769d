// The pictures a renderer keeps: made at the size they are drawn at, flat ones as a colour, let go
// when a frame no longer shows them, and broken files reported without harm.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <thread>

#include "FixturePack.h"
#include "platform/sdl/DecodePool.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/TextureCache.h"

namespace sprout {
namespace {

using testing::kBlue, testing::kRed;

struct TextureCacheTest : ::testing::Test {
    TextureCacheTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        cache = std::make_unique<TextureCache>(renderer, pack.Files());
    }
    ~TextureCacheTest() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A file that is not a picture, listed as one.
    Sprite Broken(const std::string& name) {
        std::ofstream(pack.Folder() / (name + ".png")) << "not a picture";
        return {"broken/" + name, name, name + ".png", 10, 10, 0.1f, 0.1f};
    }
    // The colour of a texture's pixel, drawn alone on a black target.
    SDL_Color PixelOf(SDL_Texture* texture, int x, int y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        Uint32 p = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    SdlLibraries libraries{SdlLibraries::Video::Off};
    testing::FixturePack pack;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureCacheTest, APictureIsMadeAtTheSizeItIsDrawnAtUpToFourTimesItsFile) {
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 200, 100);
    struct Case {
        PixelSize drawn, made;
    };
    for (Case c : {Case{{64, 32}, {64, 32}}, Case{{400, 200}, {400, 200}}, Case{{10, 300}, {10, 300}},
                   Case{{1000, 100}, {800, 100}}}) {
        TextureCache fresh(renderer, pack.Files());
        const TextureCache::Picture* picture = fresh.Get(split, c.drawn);
        ASSERT_TRUE(picture && picture->texture);
        EXPECT_EQ(picture->size.width, c.made.width);
        EXPECT_EQ(picture->size.height, c.made.height);
        EXPECT_EQ(fresh.LoadedBytes(), static_cast<size_t>(c.made.width * c.made.height * 4));
    }
    // Made smaller, the halves stay pure: an average over each pixel's area, not a blur across.
    const TextureCache::Picture* small = cache->Get(split, {64, 32});
    SDL_Color left = PixelOf(small->texture, 10, 32), right = PixelOf(small->texture, 54, 32);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.b, 0);
    EXPECT_EQ(right.r, 0);
    EXPECT_EQ(right.b, 255);
    EXPECT_TRUE(small->opaque);
}

// An opaque scene (an RGB file) is converted and enlarged in one pass of its own: it must look as the
// converted picture stretched by SDL does, at its own size and larger, evenly or not.
TEST_F(TextureCacheTest, AnOpaqueSceneEnlargedLooksAsSdlStretchesIt) {
    SDL_Surface* scene = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < scene->h; ++y)
        for (int x = 0; x < scene->w; ++x) {
            Uint8* p = static_cast<Uint8*>(scene->pixels) + y * scene->pitch + x * 3;
            p[0] = static_cast<Uint8>(x * 6), p[1] = static_cast<Uint8>(y * 10), p[2] = (x / 5 + y / 3) % 2 ? 250 : 5;
        }
    ASSERT_EQ(IMG_SavePNG(scene, (pack.Folder() / "scene.png").c_str()), 0);
    const Sprite sprite{"test/scene", "scene", "scene.png", 40, 24, 0.4f, 0.24f};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(scene, SDL_PIXELFORMAT_ARGB8888, 0);
    for (PixelSize size : {PixelSize{40, 24}, PixelSize{40, 27}, PixelSize{100, 61}, PixelSize{63, 24}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SoftStretchLinear(converted, nullptr, expected, nullptr);
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* onto = SDL_CreateSoftwareRenderer(drawn);
        TextureCache fresh(onto, pack.Files());
        const TextureCache::Picture* picture = fresh.Get(sprite, size);
        ASSERT_TRUE(picture && picture->texture && picture->opaque);
        SDL_RenderCopy(onto, picture->texture, nullptr, nullptr);
        int worst = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const Uint32 a = static_cast<Uint32*>(drawn->pixels)[y * drawn->pitch / 4 + x];
                const Uint32 b = static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
            }
        // SDL weighs the four pixels more coarsely: a few levels apart at most, at the sharp edges.
        EXPECT_LE(worst, 3);
        SDL_DestroyRenderer(onto);
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(converted);
    SDL_FreeSurface(scene);
}

// An SVG picture is drawn at the size asked for, however far beyond its listed size: no stretching.
TEST_F(TextureCacheTest, AnSvgPictureIsDrawnAtTheSizeItIsShownAt) {
    // Red over blue on the left, blue over red on the right.
    const Sprite& vector = pack.AddVectorSprite(
        "test/vector",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
        R"(<rect width="20" height="10" fill="#0000ff"/><rect width="10" height="5" fill="#ff0000"/>)"
        R"(<rect x="10" y="5" width="10" height="5" fill="#ff0000"/></svg>)",
        20, 10);
    // Another shape than the file's fills it, as a stretched bitmap would.
    for (PixelSize size : {PixelSize{64, 32}, PixelSize{400, 200}, PixelSize{100, 100}, PixelSize{2000, 1000}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        TextureCache fresh(renderer, pack.Files());
        const TextureCache::Picture* picture = fresh.Get(vector, size);
        ASSERT_TRUE(picture && picture->texture);
        EXPECT_EQ(picture->size.width, size.width);
        EXPECT_EQ(picture->size.height, size.height);
        ASSERT_EQ(fresh.Stretches().size(), 1u);
        EXPECT_DOUBLE_EQ(fresh.Stretches()[0].ratio, 1.0) << "drawn from as many pixels as it is shown at";
        struct Probe {
            int x, y;
            bool red;
        };
        for (Probe p : {Probe{20, 2, true}, Probe{20, 29, true}, Probe{20, 35, false}, Probe{20, 62, false},
                        Probe{44, 2, false}, Probe{44, 29, false}, Probe{44, 35, true}, Probe{44, 62, true}}) {
            const SDL_Color c = PixelOf(picture->texture, p.x, p.y);
            EXPECT_EQ(c.r, p.red ? 255 : 0) << p.x << "," << p.y;
            EXPECT_EQ(c.b, p.red ? 0 : 255) << p.x << "," << p.y;
        }
    }
}

// A broken SVG is named with its line and drawn as nothing; the renderer never sees it.
TEST_F(TextureCacheTest, ABrokenSvgPictureIsReportedWithItsLine) {
    const Sprite& broken = pack.AddVectorSprite("broken/vector", "<svg viewBox=\"0 0 10 10\">\n<g>\n<path d=\"M0 0\"></g>", 10, 10);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache->Get(broken, {100, 100}));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("broken/vector"), std::string::npos) << said;
    EXPECT_NE(said.find("line 3: the SVG closes <g> where <path> is open"), std::string::npos) << said;
}

TEST_F(TextureCacheTest, AMovingSizeStretchesThePictureAndASettledOneRemakesIt) {
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 200, 100);
    cache->Get(split, {100, 50});
    for (int frame = 0; frame < 30; ++frame) {  // a tween: another size every frame
        cache->BeginFrame();
        EXPECT_EQ(cache->Get(split, {100 + 5 * frame, 50})->size.width, 100);
    }
    int width = 0;
    for (int frame = 0; frame < 12; ++frame) {  // settled
        cache->BeginFrame();
        width = cache->Get(split, {60, 30})->size.width;
    }
    EXPECT_EQ(width, 60);
    EXPECT_EQ(cache->LoadedCount(), 1u);
}

// Made a pixel small (a panel growing in from nothing) a picture is one colour; once it settles at
// its real size it is made again with all its colours.
TEST_F(TextureCacheTest, APictureFirstMadeAsOneColourIsRemadeWhenItSettlesLarger) {
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 200, 100);
    EXPECT_TRUE(cache->Get(split, {1, 1})->flat);
    const TextureCache::Picture* picture = nullptr;
    for (int frame = 0; frame < 12; ++frame) {
        cache->BeginFrame();
        picture = cache->Get(split, {100, 50});
    }
    EXPECT_FALSE(picture->flat);
    ASSERT_TRUE(picture->texture);
    EXPECT_EQ(picture->size.width, 100);
}

TEST_F(TextureCacheTest, AOneColourPictureIsKeptAsItsColour) {
    const Sprite& dim = pack.AddSprite("ui/dim", {0, 0, 0, 0.6f}, 192, 108);
    const TextureCache::Picture* picture = cache->Get(dim, {1280, 720});
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->flat);
    EXPECT_FALSE(picture->texture);
    EXPECT_EQ(picture->color.a, 153);
    EXPECT_EQ(cache->LoadedBytes(), 0u);
}

TEST_F(TextureCacheTest, PicturesAFrameNoLongerShowsAreLetGoAndComeBackWhenShownAgain) {
    const Sprite& a = pack.AddSplitSprite("test/a", kRed, kBlue, 20, 20);
    const Sprite& b = pack.AddSplitSprite("test/b", kBlue, kRed, 20, 20);
    cache->Preload({{&a, {20, 20}}, {&b, {20, 20}}});
    cache->Get(a, {20, 20});
    cache->Get(b, {20, 20});
    EXPECT_FALSE(cache->ReleaseUnshown());
    cache->BeginFrame();
    cache->Get(b, {20, 20});
    EXPECT_TRUE(cache->ReleaseUnshown());
    EXPECT_EQ(cache->LoadedCount(), 1u);
    EXPECT_EQ(cache->LoadedBytes(), 20u * 20 * 4);
    cache->BeginFrame();
    EXPECT_TRUE(cache->Get(a, {20, 20})->texture);
}

// A window's first frame waits only for its largest picture: the others are drawn as nothing until
// they have been decoded behind the frames, then at their size; one that cannot be read is reported.
// Only the first preload is so: the next screen's pictures are all there in its first frame.
TEST_F(TextureCacheTest, TheFirstFrameWaitsOnlyForItsLargestPictureAndTheOthersArriveAfter) {
    if (!CanRunBeside()) GTEST_SKIP() << "one core: every picture is decoded before the frame";
    const Sprite& back = pack.AddSplitSprite("test/back", kRed, kBlue, 64, 40);
    const Sprite& card = pack.AddSplitSprite("test/card", kBlue, kRed, 20, 20);
    const Sprite broken = Broken("late");
    const std::vector<TextureCache::Request> shown{{&card, {30, 30}}, {&back, {64, 40}}, {&broken, {10, 10}}};
    cache->ShowLargestFirst();
    ::testing::internal::CaptureStderr();
    cache->Preload(shown);
    EXPECT_TRUE(cache->Get(back, {64, 40}));
    EXPECT_FALSE(cache->Get(card, {30, 30}));
    EXPECT_EQ(cache->LoadedCount(), 1u);
    while (cache->Arriving()) {
        cache->BeginFrame();
        cache->Preload(shown);
        std::this_thread::yield();
    }
    const TextureCache::Picture* arrived = cache->Get(card, {30, 30});
    ASSERT_TRUE(arrived && arrived->texture);
    EXPECT_EQ(arrived->size.width, 30);
    EXPECT_FALSE(cache->Get(broken, {10, 10}));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("broken/late"), std::string::npos);

    const Sprite& next = pack.AddSplitSprite("test/next", kRed, kBlue, 20, 20);
    const Sprite& other = pack.AddSplitSprite("test/other", kBlue, kRed, 20, 20);
    cache->BeginFrame();
    cache->Preload({{&next, {20, 20}}, {&other, {20, 20}}});
    EXPECT_FALSE(cache->Arriving());
    EXPECT_TRUE(cache->Get(other, {20, 20}));
}

// A picture let go (a new screen came) while it was still decoding is not kept when it arrives.
TEST_F(TextureCacheTest, APictureLetGoWhileItArrivesIsNotKept) {
    if (!CanRunBeside()) GTEST_SKIP() << "one core: nothing arrives behind the frames";
    const Sprite& back = pack.AddSplitSprite("test/back", kRed, kBlue, 64, 40);
    const Sprite& card = pack.AddSplitSprite("test/card", kBlue, kRed, 20, 20);
    cache->ShowLargestFirst();
    cache->Preload({{&back, {64, 40}}, {&card, {20, 20}}});
    cache->BeginFrame();
    cache->Get(back, {64, 40});
    cache->ReleaseUnshown();
    while (cache->Arriving()) {
        cache->BeginFrame();
        cache->Preload({{&back, {64, 40}}});
        std::this_thread::yield();
    }
    EXPECT_EQ(cache->LoadedCount(), 1u);
    EXPECT_EQ(cache->LoadedBytes(), 64u * 40 * 4);
}

// A picture read ahead serves only its own file at its own size, once; the first preload takes it,
// and one read ahead at another size is made again at the size drawn.
TEST_F(TextureCacheTest, APictureReadAheadServesItsFileAtItsSizeOnce) {
    if (!CanRunBeside()) GTEST_SKIP() << "one core: nothing is read ahead";
    const Sprite& back = pack.AddSplitSprite("test/back", kRed, kBlue, 64, 40);
    const Sprite& card = pack.AddSplitSprite("test/card", kBlue, kRed, 20, 20);
    ReadAhead ahead(pack.Files(), back, {64, 40});
    EXPECT_FALSE(ahead.Take(card, {64, 40}));
    EXPECT_FALSE(ahead.Take(back, {64, 41}));
    std::optional<TextureCache::Decoded> taken = ahead.Take(back, {64, 40});
    ASSERT_TRUE(taken && taken->surface);
    EXPECT_EQ(taken->surface->w, 64);
    EXPECT_FALSE(ahead.Take(back, {64, 40}));

    for (PixelSize readAt : {PixelSize{64, 40}, PixelSize{32, 20}}) {
        TextureCache fresh(renderer, pack.Files());
        fresh.UseReadAhead(std::make_unique<ReadAhead>(pack.Files(), back, readAt));
        fresh.ShowLargestFirst();
        fresh.Preload({{&back, {64, 40}}, {&card, {20, 20}}});
        const TextureCache::Picture* picture = fresh.Get(back, {64, 40});
        ASSERT_TRUE(picture && picture->texture);
        EXPECT_EQ(picture->size.width, 64);
        EXPECT_EQ(picture->size.height, 40);
    }
}

TEST_F(TextureCacheTest, BrokenFilesDecodedTogetherAreEachReportedOnceAndDrawnAsNothing) {
    const Sprite one = Broken("one"), two = Broken("two"), three = Broken("three");
    const Sprite& good = pack.AddSplitSprite("test/good", kRed, kBlue, 20, 20);
    ::testing::internal::CaptureStderr();
    cache->Preload({{&one, {10, 10}}, {&two, {10, 10}}, {&three, {10, 10}}, {&good, {20, 20}}});
    for (int frame = 0; frame < 2; ++frame) {
        cache->BeginFrame();
        for (const Sprite* broken : {&one, &two, &three}) EXPECT_FALSE(cache->Get(*broken, {10, 10}));
        EXPECT_TRUE(cache->Get(good, {20, 20}));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    for (const char* id : {"broken/one", "broken/two", "broken/three"}) {
        const size_t first = said.find(id);
        EXPECT_NE(first, std::string::npos) << id;
        EXPECT_EQ(said.find(id, first + 1), std::string::npos) << id;
    }
}

// A picture whose header disagrees with the pack, is too large, or is cut short is refused before it
// is decoded, with the sprite and the file named.
TEST_F(TextureCacheTest, PicturesAreCheckedBeforeTheyAreDecoded) {
    const Sprite& real = pack.AddSprite("test/real", kRed, 20, 20);
    std::string good;
    {
        std::ifstream in(pack.Folder() / real.file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto withSize = [&](unsigned side) {
        std::string bytes = good;
        for (size_t at : {16u, 20u})
            for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(side >> (24 - 8 * i));
        return bytes;
    };
    struct Case {
        std::string bytes;
        int packSide;
        std::string expected;
    };
    const Case cases[] = {
        {withSize(20000), 20, "is 20000x20000 pixels, the pack says 20x20"},
        {withSize(20000), 20000, "is 20000x20000 pixels, more than the 16777216 a picture may have"},
        {good.substr(0, good.size() - 30), 20, "is cut short (no IEND chunk at its end)"},
    };
    int next = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string file = "hostile" + std::to_string(next++) + ".png";
        std::ofstream(pack.Folder() / file, std::ios::binary) << c.bytes;
        const Sprite sprite{"test/hostile", "hostile", file, c.packSide, c.packSide, 0.2f, 0.2f};
        ::testing::internal::CaptureStderr();
        cache->BeginFrame();
        EXPECT_FALSE(cache->Get(sprite, {20, 20}));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("\"test/hostile\" (" + (pack.Folder() / file).string() + "): " + c.expected), std::string::npos) << said;
        EXPECT_EQ(said.find("libpng"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace sprout
