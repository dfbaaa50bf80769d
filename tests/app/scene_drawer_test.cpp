// What the drawer puts on the screen, read back pixel by pixel from a software-rendered picture:
// draw order, transforms, fills, aspect, texts and the background, and turned pictures as the
// renderer's own blending draws them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "FixturePack.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace sprout {
namespace {

using testing::FixturePack;

using testing::kBlue, testing::kGreen, testing::kRed;
constexpr Color kSky{0.5f, 0.5f, 0.5f, 1};

struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& o, Rgb c) {
        return o << "(" << c.r << "," << c.g << "," << c.b << ")";
    }
};
constexpr Rgb kRedPixel{255, 0, 0}, kBluePixel{0, 0, 255}, kGreenPixel{0, 255, 0}, kSkyPixel{128, 128, 128};

// A drawer on a software target of the screen's size.
struct Target {
    explicit Target(const PackFiles& files)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          drawer(std::make_unique<SceneDrawer>(renderer, files)) {}
    ~Target() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SceneDrawer> drawer;
};

// A 200x100 screen whose camera shows 2x1 world units (100 pixels each), with a canvas of 200x100
// canvas units (one pixel each) over it.
struct SceneDrawerTest : ::testing::Test {
    SceneDrawerTest() {
        red = &pack.AddSprite("test/red", kRed);
        blue = &pack.AddSprite("test/blue", kBlue);
        green = &pack.AddSprite("test/green", kGreen);
        wide = &pack.AddSprite("test/wide", kRed, 100, 50);
    }
    // Builds the screen and runs its first frame.
    void Open(std::function<void(SceneObject& root)> build) {
        engine.AddScreen("Test", [build](SceneObject& root) {
            auto& camera = root.AddChild("Camera").AddComponent<Camera>();
            camera.orthographicSize = 0.5f;
            camera.background = kSky;
            build(root);
        });
        engine.LoadScreen("Test");
        host.Step(engine);
    }
    SceneObject& AddPicture(SceneObject& parent, const std::string& name, const Sprite* sprite, Vec3 at,
                            int order = 0) {
        SceneObject& o = parent.AddChild(name);
        o.SetLocalPosition(at);
        auto& picture = o.AddComponent<SpriteRenderer>();
        picture.sprite = sprite;
        picture.sortingOrder = order;
        return o;
    }
    SceneObject& AddCanvas(SceneObject& root, int sortOrder = 0) {
        SceneObject& o = root.AddChild("Canvas" + std::to_string(sortOrder));
        auto& canvas = o.AddComponent<Canvas>();
        canvas.referenceHeight = 100;
        canvas.sortOrder = sortOrder;
        return o;
    }
    // An element of `size` canvas units centred on the canvas, moved by `offset`.
    SceneObject& AddElement(SceneObject& parent, const std::string& name, Vec2 size, Vec2 offset = {}) {
        SceneObject& o = parent.AddChild(name);
        auto& rect = o.AddComponent<RectTransform>();
        rect.size = size;
        rect.offset = offset;
        return o;
    }
    Image& AddImage(SceneObject& parent, const std::string& name, const Sprite* sprite, Vec2 size, Vec2 offset = {}) {
        auto& image = AddElement(parent, name, size, offset).AddComponent<Image>();
        image.sprite = sprite;
        image.preserveAspect = false;
        return image;
    }
    Rgb At(int x, int y) {
        SDL_Surface* s = picture.Take(engine);
        Uint32 pixel = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return {r, g, b};
    }

    FixturePack pack;
    const Sprite *red, *blue, *green, *wide;
    HeadlessHost host{60, {200, 100}};
    Engine engine{host};
    Screenshot picture{pack.Files()};
};

TEST_F(SceneDrawerTest, WorldPicturesBySortingOrderThenTreeOrderUnderCanvasesBySortOrder) {
    Open([&](SceneObject& root) {
        AddPicture(root, "RedOnTop", red, {0, 0, 0}, 1);
        AddPicture(root, "Blue", blue, {0.25f, 0, 0}, 0);
        // Two small pictures of one order on the left: the later in the tree covers the earlier.
        AddPicture(root, "BlueEarlier", blue, {-0.8f, 0, 0}, 0).SetLocalScale({0.4f, 0.4f, 1});
        AddPicture(root, "GreenLater", green, {-0.6f, 0, 0}, 0).SetLocalScale({0.4f, 0.4f, 1});
        // The canvas of higher sort order covers the other, whatever their tree order.
        SceneObject& high = AddCanvas(root, 2);
        AddImage(high, "Green", green, {20, 20}, {80, 0});
        SceneObject& low = AddCanvas(root, 1);
        AddImage(low, "Blue", blue, {40, 40}, {80, 0});
    });
    EXPECT_EQ(At(100, 50), kRedPixel);   // order 1 over order 0
    EXPECT_EQ(At(160, 50), kBluePixel);  // the blue picture's right part, not under the red one
    EXPECT_EQ(At(30, 50), kGreenPixel);  // among equal orders the later in the tree is on top
    EXPECT_EQ(At(10, 50), kBluePixel);
    EXPECT_EQ(At(180, 50), kGreenPixel);  // canvas sort order 2 over 1
    EXPECT_EQ(At(165, 35), kBluePixel);   // the lower canvas still over the world pictures
    EXPECT_EQ(At(199, 0), kSkyPixel);     // the camera's background colour behind everything
}

TEST_F(SceneDrawerTest, PicturesFollowTheirObjectsPositionRotationAndScale) {
    Open([&](SceneObject& root) {
        SceneObject& parent = root.AddChild("Parent");
        parent.SetLocalPosition({0.5f, 0, 0});
        parent.SetLocalScale({0.5f, 0.5f, 1});
        SceneObject& bar = AddPicture(parent, "Bar", red, {0, 0, 0});
        bar.SetLocalScale({1.6f, 0.2f, 1});  // 0.8 by 0.1 world units after the parent's scale
        bar.SetLocalRotation(FromEuler({0, 0, 90}));
    });
    // A vertical bar 10 pixels wide and 80 high, centred on pixel (150, 50).
    EXPECT_EQ(At(150, 15), kRedPixel);
    EXPECT_EQ(At(150, 85), kRedPixel);
    EXPECT_EQ(At(150, 5), kSkyPixel);
    EXPECT_EQ(At(160, 50), kSkyPixel);
    EXPECT_EQ(At(100, 50), kSkyPixel);
}

// A picture red on its left and blue on its right, turned (and mirrored) about its centre: its
// right-hand side goes where the turn (counter-clockwise) takes it.
TEST_F(SceneDrawerTest, TurnedPicturesShowTheirSidesWhereTheTurnTakesThem) {
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 40, 40);
    struct Case {
        float degrees, across;
    };
    for (Case c : {Case{30, 1}, Case{-30, 1}, Case{120, 1}, Case{30, -1}, Case{90, 1}, Case{-90, 1}, Case{90, -1},
                   Case{270, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, across " << c.across);
        Open([&](SceneObject& root) {
            SceneObject& turned = AddPicture(root, "Turned", &split, {0, 0, 0});
            turned.SetLocalScale({c.across, 1, 1});
            turned.SetLocalRotation(FromEuler({0, 0, c.degrees}));
        });
        // 12 pixels from the centre along the picture's turned right-hand side, and the other way.
        const float radians = c.degrees * kPi / 180;
        const int dx = static_cast<int>(std::lround(12 * std::cos(radians))),
                  dy = static_cast<int>(std::lround(-12 * std::sin(radians)));
        EXPECT_EQ(At(100 + dx, 50 + dy), c.across > 0 ? kBluePixel : kRedPixel);
        EXPECT_EQ(At(100 - dx, 50 - dy), c.across > 0 ? kRedPixel : kBluePixel);
    }
}

// The textures of a renderer as a frame builder asks for them, for drawing a frame's triangles directly.
struct CachedPictures : PictureSource {
    CachedPictures(SDL_Renderer* renderer, const PackFiles& files) : textures(renderer, files) {}
    void Preload(const std::vector<Request>&) override {}
    std::optional<Picture> Get(const Sprite& sprite, PixelSize size) override {
        const TextureCache::Picture* p = textures.Get(sprite, size);
        if (!p) return std::nullopt;
        return Picture{p->texture, p->size, p->opaque, p->flat, {p->color.r, p->color.g, p->color.b, p->color.a}};
    }
    Picture Paint(const std::vector<TextRun>&, const TextLook&) override { return {}; }
    TextureCache textures;
};

// The software renderer draws a turned picture copied into a texture of its own and blended from
// there; it must come out as the renderer's own blending of the triangles draws it (a GPU's way),
// within the rounding of blending: here over a background of two colours, through a picture of a
// gradient, a half-transparent disc and a clear corner, turned, grown, tinted and faded.
TEST_F(SceneDrawerTest, TurnedPicturesLookAsTheRenderersOwnBlendingDrawsThem) {
    const Sprite& back = pack.AddSplitSprite("test/back", kSky, kGreen, 200, 100);
    const Sprite& patterned = pack.AddVectorSprite(
        "test/patterned",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)svg"
        R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>)svg"
        R"svg(</linearGradient></defs><path d="M0 0H40V30H10L0 20Z" fill="url(#g)"/>)svg"
        R"svg(<circle cx="26" cy="12" r="8" fill="#0f0" fill-opacity="0.5"/></svg>)svg",
        40, 30);
    const Sprite& small = pack.AddSprite("test/small", kBlue, 10, 10);
    struct Case {
        float degrees, scale;
        Color tint;
    };
    const Color kWhole{1, 1, 1, 1}, kFaded{1, 1, 1, 0.5f}, kTintedFaded{1, 0.6f, 0.3f, 0.7f};
    const Case cases[] = {{30, 1, kWhole},  {-45, 1, kFaded},      {12.5f, 1.5f, kTintedFaded},
                          {160, 1, kFaded}, {-100, 1.2f, kWhole}, {3, 2, kFaded}};
    const Sprite& leaning = pack.AddSplitSprite("test/leaning", kRed, kGreen, 50, 50);
    SceneObject *turned = nullptr, *before = nullptr, *moving = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees at " << c.scale << ", alpha " << c.tint.a);
        Open([&](SceneObject& root) {
            AddPicture(root, "Back", &back, {0, 0, 0}, -1);
            // Another turned picture drawn before, larger: nothing of it may show through the next.
            before = &AddPicture(root, "Before", &leaning, {-0.45f, -0.1f, 0});
            before->SetLocalRotation(FromEuler({0, 0, 20}));
            turned = &AddPicture(root, "Turned", &patterned, {0.1f, 0.05f, 0});
            turned->SetLocalRotation(FromEuler({0, 0, c.degrees}));
            turned->SetLocalScale({c.scale, c.scale, 1});
            turned->GetComponent<SpriteRenderer>()->color = c.tint;
            moving = &AddPicture(root, "Moving", &small, {-0.9f, 0, 0}, -1);  // under the turned one
        });
        Target drawn(pack.Files());
        auto compare = [&](const char* step) {
            SCOPED_TRACE(step);
            // The same frame with the turned pictures' triangles blended by the renderer itself.
            const auto withoutTurned = [&](Target& target) {
                turned->SetActive(false), before->SetActive(false);
                target.drawer->Prepare(engine);
                target.drawer->Render();
                turned->SetActive(true), before->SetActive(true);
                SDL_RenderFlush(target.renderer);
            };
            Target direct(pack.Files()), background(pack.Files());
            withoutTurned(direct);
            withoutTurned(background);
            CachedPictures pictures(direct.renderer, pack.Files());
            FrameBuilder builder(pictures, true);
            Frame frame;
            builder.Build(engine, frame);
            int turnedPieces = 0;
            for (const Piece& piece : frame.pieces) {
                const auto* triangles = std::get_if<Triangles>(&piece);
                if (!triangles || !triangles->texture) continue;
                ++turnedPieces;
                std::vector<SDL_Vertex> vertices;
                for (const Vertex& v : triangles->vertices)
                    vertices.push_back({{v.position.x, v.position.y},
                                        {v.color.r, v.color.g, v.color.b, v.color.a},
                                        {v.texCoord.x, v.texCoord.y}});
                SDL_SetTextureBlendMode(triangles->texture, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(direct.renderer, triangles->texture, vertices.data(),
                                   static_cast<int>(vertices.size()), triangles->indices.data(),
                                   static_cast<int>(triangles->indices.size()));
            }
            ASSERT_EQ(turnedPieces, 2);
            SDL_RenderFlush(drawn.renderer);
            SDL_RenderFlush(direct.renderer);
            int worst = 0, differing = 0, covered = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x) {
                    const auto at = [&](const Target& t, int shift) {
                        const Uint32 p = static_cast<const Uint32*>(t.surface->pixels)[y * (t.surface->pitch / 4) + x];
                        return static_cast<int>((p >> shift) & 0xff);
                    };
                    int most = 0;
                    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(at(drawn, shift) - at(direct, shift)));
                    worst = std::max(worst, most);
                    differing += most > 0;
                }
            // The turned pictures show.
            for (int i = 0; i < 100 * background.surface->pitch / 4; ++i)
                covered += static_cast<const Uint32*>(background.surface->pixels)[i] !=
                           static_cast<const Uint32*>(direct.surface->pixels)[i];
            EXPECT_GT(covered, 2500);
            EXPECT_LE(worst, 2) << differing << " pixels differ";
        };
        drawn.drawer->Prepare(engine);
        drawn.drawer->Render();
        compare("drawn whole");
        // A small picture moving under the turned one's edge: only part of the turned picture is drawn again.
        moving->SetLocalPosition({0.35f, 0.05f, 0});
        drawn.drawer->Prepare(engine);
        drawn.drawer->RenderChanges();
        moving->SetLocalPosition({0.4f, 0.05f, 0});
        drawn.drawer->Prepare(engine);
        const std::vector<SDL_Rect> areas = drawn.drawer->RenderChanges();
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_LT(areas[0].w * areas[0].h, 30 * 30);
        compare("a part drawn again");
    }
}

TEST_F(SceneDrawerTest, AMirroredObjectShowsItsPictureTheOtherWayRound) {
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 100, 100);
    Open([&](SceneObject& root) { AddPicture(root, "Mirrored", &split, {0, 0, 0}).SetLocalScale({-1, 1, 1}); });
    EXPECT_EQ(At(60, 50), kBluePixel);
    EXPECT_EQ(At(140, 50), kRedPixel);
}

TEST_F(SceneDrawerTest, BigPicturesDrawnBigLandWhereTheyBelong) {
    // Pictures whose red and blue halves meet in the middle of a 1280x800 screen (pixel 640): one the
    // size of a background reaching past the screen's edges, one a little smaller than the screen.
    struct Case {
        int width, height;
        float scale;
        int top, bottom;  // the rows it covers
    };
    const Case cases[] = {{1920, 1080, 0.1f, 0, 799}, {1024, 576, 1200.0f / 8192, 63, 736}};
    host.SetScreen({1280, 800});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const Sprite& split =
            pack.AddSplitSprite("test/split" + std::to_string(c.width), kRed, kBlue, c.width, c.height);
        Open([&](SceneObject& root) {
            AddPicture(root, "Picture", &split, {0, 0, 0}).SetLocalScale({c.scale, c.scale, 1});
        });
        for (int y : {c.top + 2, 200, 400, 600, c.bottom - 2}) {
            EXPECT_EQ(At(100, y), kRedPixel) << y;
            EXPECT_EQ(At(635, y), kRedPixel) << y;
            EXPECT_EQ(At(645, y), kBluePixel) << y;
            EXPECT_EQ(At(1180, y), kBluePixel) << y;
        }
    }
}

TEST_F(SceneDrawerTest, FillAmountsRevealThePictureAlongTheirMethodFromTheirOrigin) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        std::vector<std::pair<int, int>> shown, hidden;  // pixels of a 100x100 element at x 50..150
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {"left half", M::Horizontal, 0, 0.5f, {{60, 50}, {95, 50}}, {{105, 50}, {140, 50}}},
        {"right quarter", M::Horizontal, 1, 0.25f, {{145, 50}}, {{120, 50}, {60, 50}}},
        {"bottom half", M::Vertical, 0, 0.5f, {{100, 90}}, {{100, 10}}},
        {"top half", M::Vertical, 1, 0.5f, {{100, 10}}, {{100, 90}}},
        // Clockwise from the bottom: a quarter turn covers the bottom-left quarter.
        {"radial quarter from the bottom", M::Radial, 0, 0.25f, {{60, 90}, {95, 60}}, {{140, 90}, {60, 10}, {140, 10}}},
        {"radial three quarters from the top", M::Radial, 2, 0.75f, {{140, 10}, {140, 90}, {60, 90}}, {{60, 10}}},
        {"nothing", M::Horizontal, 0, 0, {}, {{100, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open([&](SceneObject& root) {
            Image& image = AddImage(AddCanvas(root), "Fill", red, {100, 100});
            image.fillMethod = c.method;
            image.fillOrigin = c.origin;
            image.fillAmount = c.amount;
        });
        for (auto [x, y] : c.shown) EXPECT_EQ(At(x, y), kRedPixel) << x << "," << y;
        for (auto [x, y] : c.hidden) EXPECT_EQ(At(x, y), kSkyPixel) << x << "," << y;
    }
}

TEST_F(SceneDrawerTest, PreservedAspectFitsThePictureInsideItsRectangle) {
    Open([&](SceneObject& root) {
        SceneObject& canvas = AddCanvas(root);
        AddImage(canvas, "Kept", wide, {100, 100}).preserveAspect = true;
    });
    // A 2:1 picture in a square: full width, half the height, centred.
    EXPECT_EQ(At(55, 50), kRedPixel);
    EXPECT_EQ(At(145, 50), kRedPixel);
    EXPECT_EQ(At(100, 30), kRedPixel);
    EXPECT_EQ(At(100, 20), kSkyPixel);
    EXPECT_EQ(At(100, 80), kSkyPixel);
}

TEST_F(SceneDrawerTest, DisabledAndInactiveElementsAreNotDrawn) {
    Open([&](SceneObject& root) {
        SceneObject& canvas = AddCanvas(root);
        AddImage(canvas, "Disabled", red, {100, 100}).enabled = false;
        SceneObject& hidden = canvas.AddChild("Hidden");
        hidden.SetActive(false);
        AddImage(hidden, "UnderHidden", blue, {100, 100});
        AddPicture(root, "DisabledPicture", green, {0, 0, 0}).GetComponent<SpriteRenderer>()->enabled = false;
    });
    EXPECT_EQ(At(100, 50), kSkyPixel);
}

// The share of inked pixels in a column range whose colour is nearest to `color`.
double ShareOf(SDL_Surface* s, int fromX, int toX, Rgb color, Rgb background) {
    int inked = 0, matching = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = fromX; x < toX; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
            Rgb p{r, g, b};
            auto distance = [&](Rgb q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); };
            if (distance(background) < 150) continue;  // the background and faint edges
            ++inked;
            matching += distance(color) < 200;
        }
    return inked ? static_cast<double>(matching) / inked : 0;
}

TEST_F(SceneDrawerTest, TextsShowTheirColouredRunsAndOutline) {
    Text* text = nullptr;
    Open([&](SceneObject& root) {
        SceneObject& canvas = AddCanvas(root);
        text = &AddElement(canvas, "Caption", {200, 100}).AddComponent<Text>();
        text->content = "<color=#ff0000>MMM</color>MMM";
        text->color = {0, 0, 1, 1};
        text->fontSize = 40;
    });
    SDL_Surface* s = picture.Take(engine);
    EXPECT_GT(ShareOf(s, 0, 90, kRedPixel, kSkyPixel), 0.9);
    EXPECT_GT(ShareOf(s, 110, 200, kBluePixel, kSkyPixel), 0.9);

    text->outlineWidth = 3;
    text->outlineColor = {0, 1, 0, 1};
    s = picture.Take(engine);
    EXPECT_GT(ShareOf(s, 0, 200, kGreenPixel, kSkyPixel), 0.3);
    EXPECT_GT(ShareOf(s, 0, 90, kRedPixel, kSkyPixel), 0.2);
}

TEST_F(SceneDrawerTest, ScaledTextStretchesWithItsElement) {
    Text* text = nullptr;
    Open([&](SceneObject& root) {
        text = &AddElement(AddCanvas(root), "Caption", {200, 100}).AddComponent<Text>();
        text->content = "MMMM";
        text->fontSize = 30;
    });
    auto inkedColumns = [&] {
        SDL_Surface* s = picture.Take(engine);
        int first = s->w, last = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
                if (r < 100) first = std::min(first, x), last = std::max(last, x);
            }
        return last - first;
    };
    int plain = inkedColumns();
    text->Object().SetLocalScale({2, 1, 1});
    EXPECT_NEAR(inkedColumns(), 2 * plain, 4);
}

// Two drawers on software targets of the screen's size: one renders only what changed, the other
// every frame whole; after each change the two pictures must be the same pixel for pixel.
TEST_F(SceneDrawerTest, RenderingOnlyTheChangesGivesTheSamePictureAsRenderingItAll) {
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 40, 40);
    const Sprite& back = pack.AddSplitSprite("test/back", kSky, kGreen, 200, 100);
    SceneObject *moving = nullptr, *turning = nullptr, *label = nullptr;
    Open([&](SceneObject& root) {
        AddPicture(root, "Back", &back, {0, 0, 0}, -1);
        moving = &AddPicture(root, "Moving", &split, {-0.6f, 0.2f, 0});
        turning = &AddPicture(root, "Turning", &split, {0.6f, -0.2f, 0});
        SceneObject& canvas = AddCanvas(root);
        label = &AddElement(canvas, "Label", {80, 20}, {0, 30});
        auto& text = label->AddComponent<Text>();
        text.content = "Hi";
        text.fontSize = 16;
    });
    Target changes(pack.Files()), whole(pack.Files());
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        changes.drawer->Prepare(engine);
        changes.drawer->RenderChanges();
        whole.drawer->Prepare(engine);
        whole.drawer->Render();
        ASSERT_EQ(std::memcmp(changes.surface->pixels, whole.surface->pixels, 100 * changes.surface->pitch), 0);
    };
    check("first frame");
    moving->SetLocalPosition({-0.3f, 0.1f, 0});
    check("a picture moved");
    turning->SetLocalRotation(FromEuler({0, 0, 30}));
    check("a picture turned");
    label->GetComponent<Text>()->content = "Hello";
    check("a text changed");
    moving->SetActive(false);
    check("a picture went");
    check("nothing changed");
}

// A 40x40 picture at 100 pixels a unit covers 40x40 pixels at scale 1.
TEST_F(SceneDrawerTest, PicturesAreMadeAtTheScaleTheirObjectsHoldAndStretchedOnlyAroundIt) {
    // One picture file each, since the textures are kept by file.
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 40, 40);
    const Sprite& pop = pack.AddSplitSprite("test/pop", kRed, kBlue, 40, 40);
    const Sprite& pulse = pack.AddSplitSprite("test/pulse", kRed, kBlue, 40, 40);
    SceneObject *still = nullptr, *popping = nullptr, *pulsing = nullptr;
    Open([&](SceneObject& root) {
        still = &AddPicture(root, "Still", &split, {-0.6f, 0, 0});
        still->SetLocalScale({2, 1.5f, 1});
    });
    Target target(pack.Files());
    auto drawnSize = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            target.drawer->Prepare(engine);
            host.Step(engine);
        }
        return target.drawer->Textures().LoadedBytes() / 4;  // pixels of the pictures kept
    };
    EXPECT_EQ(drawnSize(1), 80u * 60);  // its own static scale included from the first frame

    // A pop-in from nothing is made at scale 1 while it grows, and stays so once it is there.
    still->SetActive(false);
    popping = &AddPicture(engine.ScreenRoot(), "Popping", &pop, {0, 0, 0});
    TweenRequest(engine.Tweens(), *popping).ScaleFrom({0, 0, 0}).Over(0.5f).Start();
    host.Step(engine);
    EXPECT_EQ(drawnSize(1), 80u * 60 + 40 * 40);
    EXPECT_EQ(drawnSize(60), 80u * 60 + 40 * 40);

    // A pulse around a held scale stretches the picture made at that scale.
    popping->SetActive(false);
    pulsing = &AddPicture(engine.ScreenRoot(), "Pulsing", &pulse, {0, 0, 0});
    pulsing->SetLocalScale({1.5f, 1.5f, 1});
    const size_t before = 80u * 60 + 40 * 40;
    EXPECT_EQ(drawnSize(30), before + 60 * 60);
    for (int frame = 0; frame < 60; ++frame) {
        const float grown = 1.5f + 0.3f * static_cast<float>(frame % 20) / 20;
        pulsing->SetLocalScale({grown, grown, 1});
        EXPECT_EQ(drawnSize(1), before + 60 * 60) << frame;
    }
    // A reaction that holds its grown size a second keeps the picture; a new size kept for good
    // has it made again at that size.
    pulsing->SetLocalScale({2, 2, 1});
    EXPECT_EQ(drawnSize(60), before + 60 * 60);
    EXPECT_EQ(drawnSize(120), before + 80 * 80);
}

TEST_F(SceneDrawerTest, OnlyTheAreasThatChangedAreRendered) {
    const Sprite& split = pack.AddSplitSprite("test/split", kRed, kBlue, 20, 20);
    SceneObject* moving = nullptr;
    Open([&](SceneObject& root) {
        AddPicture(root, "Still", &split, {0.6f, 0, 0});
        moving = &AddPicture(root, "Moving", &split, {-0.6f, 0, 0});
    });
    Target target(pack.Files());
    target.drawer->Prepare(engine);
    auto only = target.drawer->RenderChanges();  // the first frame: all of it
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].w * only[0].h, 200 * 100);

    moving->SetLocalPosition({-0.5f, 0, 0});  // 10 pixels to the right: its old place and new one
    target.drawer->Prepare(engine);
    only = target.drawer->RenderChanges();
    ASSERT_EQ(only.size(), 1u);
    const SDL_Rect& a = only[0];
    EXPECT_LE(a.x, 30);
    EXPECT_GE(a.x + a.w, 60);
    EXPECT_LE(a.y, 40);
    EXPECT_GE(a.y + a.h, 60);
    EXPECT_LT(a.w * a.h, 50 * 30);  // not the still picture, nor the rest of the screen

    engine.MainCamera()->background = kRed;  // the background: everything
    target.drawer->Prepare(engine);
    only = target.drawer->RenderChanges();
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].w * only[0].h, 200 * 100);
}

}  // namespace
}  // namespace sprout
