// Pictures a child can tap stand clear of what in the background looks tappable too (the sun, a
// cloud, the room's window and framed picture), and a board picture grown to 1.5 by its tap stays
// clear of its neighbours, on every screen from 4:3 to 20:9. What is compared is what the screen
// shows: each picture is drawn alone by the app's own drawer and its pixels are laid over the
// background's, drawn alone too.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "BuiltApp.h"
#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/support/BuiltPack.h"

namespace sprout {
namespace {

namespace fs = std::filesystem;

const fs::path kBackgrounds = SPROUT_SOURCE_DIR "/content/pictures/backgrounds.json";

// From 4:3 to 20:9.
const ScreenSize kBackgroundScreens[] = {{1024, 768}, {1280, 800}, {1920, 1080}, {2400, 1080}};
// The screens whose pictures a child taps, with their own background.
const char* const kScreenNames[] = {"Alphabets", "Numbers", "Colors", "Shapes", "Fruits",
                                    "Vegetables", "HouseholdItems", "Professions", "Numbers_Counting"};
// The boards, whose pictures grow to this when tapped.
const char* const kBoardScreens[] = {"Fruits", "Vegetables", "HouseholdItems"};
constexpr float kTappedScale = 1.5f;
// A picture may touch what it stands beside by this share of its own pixels (anti-aliased rims).
constexpr double kTouchingShare = 0.01;

// A picture as the screen shows it: which pixels it covers.
struct Mask {
    int width = 0, height = 0;
    std::vector<char> covered;
    long Count() const { return std::count(covered.begin(), covered.end(), 1); }
    long Shared(const Mask& other) const {
        long n = 0;
        for (size_t i = 0; i < covered.size(); ++i) n += covered[i] && other.covered[i];
        return n;
    }
};

Mask MaskOf(const SDL_Surface* picture, const std::function<bool(int x, int y, Uint8 r, Uint8 g, Uint8 b)>& wanted) {
    Mask mask{picture->w, picture->h, std::vector<char>(static_cast<size_t>(picture->w) * picture->h)};
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x];
            mask.covered[static_cast<size_t>(y) * picture->w + x] = wanted(x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
        }
    return mask;
}

// What in a background looks like something to tap, by its colours: outdoors the sun's disc and the
// white clouds of the sky; indoors whatever on the wall is not wallpaper (the window, the frame).
std::function<bool(int, int, Uint8, Uint8, Uint8)> LooksTappable(bool room, int height) {
    if (room)
        return [height](int, int y, Uint8 r, Uint8, Uint8 b) {
            const bool wall = y < height * 0.68;
            const bool paper = r >= 232 && r - b >= 25 && r - b <= 55;
            return wall && !paper;
        };
    // Below the sky, flowers are yellow and white too.
    return [height](int, int y, Uint8 r, Uint8 g, Uint8 b) {
        const bool sun = r >= 240 && g >= 170 && g <= 225 && b <= 140;
        const bool cloud = r >= 248 && g >= 248 && b >= 248;
        return (sun || cloud) && y < height * 0.6;
    };
}

// Writes a picture of two masks (the first blue, the second red, both purple) to the temporary
// folder; returns its path.
std::string Keep(const std::string& where, const std::string& what, const Mask& a, const Mask& b) {
    const fs::path folder = fs::temp_directory_path() / "sprout-pictures-clear";
    fs::create_directories(folder);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, a.width, a.height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < a.width * a.height; ++i)
        static_cast<Uint32*>(picture->pixels)[i / a.width * picture->pitch / 4 + i % a.width] =
            0xff000000u | (b.covered[i] ? 0xff0000u : 0) | (a.covered[i] ? 0xffu : 0);
    const fs::path file = folder / (where + "-" + what + ".png");
    IMG_SavePNG(picture, file.c_str());
    SDL_FreeSurface(picture);
    return file.string();
}

class PicturesClearOfTheBackground : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::BuiltApp::Available()) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
        app = std::make_unique<testing::BuiltApp>();
        const nlohmann::json recipes = nlohmann::json::parse(std::ifstream(kBackgrounds));
        for (const auto& sprite : recipes["sprites"])
            if (sprite["scene"].value("kind", "") == "room") rooms.push_back(sprite["id"]);
    }

    // The objects of the screen a child taps for a picture: buttons and tap boxes that show one,
    // without the navigation's round buttons.
    std::vector<SceneObject*> TappablePictures(Engine& engine) const {
        std::vector<SceneObject*> out;
        std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
            if (!o.ActiveSelf() || o.Name() == "NavigationBar" || o.Name() == "Music") return;
            const Image* image = o.GetComponent<Image>();
            const SpriteRenderer* sprite = o.GetComponent<SpriteRenderer>();
            const bool button = o.GetComponent<Button>() && image && image->enabled && image->sprite;
            const TapBox* box = o.GetComponent<TapBox>();
            if (button || (box && box->enabled && sprite && sprite->enabled && sprite->sprite)) out.push_back(&o);
            for (const auto& child : o.Children()) visit(*child);
        };
        for (const auto& child : engine.ScreenRoot().Children()) visit(*child);
        return out;
    }

    // Draws only what `shown` keeps and returns the pixels that differ from an empty screen.
    Mask DrawnAlone(Engine& engine, const std::function<bool(const SceneObject&)>& shown,
                    const std::function<bool(int, int, Uint8, Uint8, Uint8)>& wanted = {}) {
        std::vector<std::pair<bool*, bool>> saved;
        engine.ForEachObject([&](SceneObject& o) {
            for (const auto& c : o.Components()) {
                bool* enabled = nullptr;
                if (auto* image = dynamic_cast<Image*>(c.get())) enabled = &image->enabled;
                if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get())) enabled = &sprite->enabled;
                if (auto* text = dynamic_cast<Text*>(c.get())) enabled = &text->enabled;
                if (!enabled) continue;
                saved.emplace_back(enabled, *enabled);
                *enabled = *enabled && shown(o);
            }
        });
        Camera* camera = engine.MainCamera();
        const Color sky = camera->background;
        camera->background = {1, 0, 1, 1};  // a colour no picture has
        Screenshot screenshot(app->files);
        SDL_Surface* picture = screenshot.Take(engine);
        camera->background = sky;
        for (auto [enabled, value] : saved) *enabled = value;
        if (wanted) return MaskOf(picture, wanted);
        return MaskOf(picture, [](int, int, Uint8 r, Uint8 g, Uint8 b) { return !(r == 255 && g == 0 && b == 255); });
    }

    // Checks what the screen shows now: no picture on what looks tappable in the background, and on
    // a board no picture grown by its tap over another.
    void ExpectClear(Engine& engine, const std::string& where, bool board) {
        const ScreenSize size = engine.GetHost().Screen();
        const SceneObject* background = nullptr;
        std::string backgroundId;
        engine.ForEachObject([&](SceneObject& o) {
            const Image* image = o.GetComponent<Image>();
            const SpriteRenderer* sprite = o.GetComponent<SpriteRenderer>();
            const Sprite* shown = image ? image->sprite : sprite ? sprite->sprite : nullptr;
            if (shown && shown->id.starts_with("backgrounds/")) background = &o, backgroundId = shown->id;
        });
        ASSERT_TRUE(background);
        const bool room = std::find(rooms.begin(), rooms.end(), backgroundId) != rooms.end();
        const Mask busy = DrawnAlone(engine, [&](const SceneObject& o) { return &o == background; },
                                     LooksTappable(room, size.height));
        ASSERT_GT(busy.Count(), 0) << "the background shows nothing that looks tappable";

        const std::vector<SceneObject*> pictures = TappablePictures(engine);
        ASSERT_FALSE(pictures.empty());
        std::vector<Mask> drawn;
        for (SceneObject* picture : pictures) {
            drawn.push_back(DrawnAlone(engine, [&](const SceneObject& o) { return &o == picture; }));
            const long area = drawn.back().Count(), shared = drawn.back().Shared(busy);
            EXPECT_LE(shared, kTouchingShare * area)
                << picture->Name() << " covers " << shared << " of " << area
                << " pixels of what looks tappable in the background (" << Keep(where, picture->Name(), busy, drawn.back())
                << ")";
        }
        if (!board) return;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Vec3 rest = pictures[i]->LocalScale();
            pictures[i]->SetLocalScale(rest * kTappedScale);
            const Mask grown = DrawnAlone(engine, [&](const SceneObject& o) { return &o == pictures[i]; });
            pictures[i]->SetLocalScale(rest);
            for (size_t j = 0; j < pictures.size(); ++j) {
                if (j == i) continue;
                const long shared = grown.Shared(drawn[j]);
                EXPECT_LE(shared, kTouchingShare * grown.Count())
                    << pictures[i]->Name() << " grown to " << kTappedScale << " covers " << shared << " pixels of "
                    << pictures[j]->Name();
            }
        }
    }

    std::unique_ptr<testing::BuiltApp> app;
    std::vector<std::string> rooms;
    SdlLibraries libraries{SdlLibraries::Video::Off};
};

TEST_F(PicturesClearOfTheBackground, OnEveryScreenFromFourThirdsToTwentyNinths) {
    for (ScreenSize size : kBackgroundScreens) {
        for (const char* screen : kScreenNames) {
            const std::string where = std::string(screen) + " at " + std::to_string(size.width) + "x" +
                                      std::to_string(size.height);
            SCOPED_TRACE(where);
            HeadlessHost host(30, size);
            Engine engine(host);
            StartApp(engine, *app->layouts, screen);
            host.RunFor(engine, 8);  // the first item is in and every board picture has come
            ASSERT_EQ(engine.ActiveScreenName(), screen);
            const bool board = std::find_if(std::begin(kBoardScreens), std::end(kBoardScreens), [&](const char* b) {
                                   return std::string(b) == screen;
                               }) != std::end(kBoardScreens);
            ExpectClear(engine, where, board);
        }
    }
}

// Every item of a lesson puts other pictures in its slots; checked at the two ends of the range.
TEST_F(PicturesClearOfTheBackground, EveryItemOfEveryLesson) {
    const std::pair<const char*, const char*> lessons[] = {{"Alphabets", "Canvas/LetterRow/Letters"},
                                                           {"Numbers", "Canvas/NumberRow"},
                                                           {"Colors", "Canvas/ColorButtons"},
                                                           {"Shapes", "Canvas/ShapeButtons"}};
    for (ScreenSize size : {kBackgroundScreens[0], kBackgroundScreens[std::size(kBackgroundScreens) - 1]}) {
        for (auto [screen, row] : lessons) {
            HeadlessHost host(30, size);
            Engine engine(host);
            StartApp(engine, *app->layouts, screen);
            host.RunFor(engine, 4);
            ASSERT_EQ(engine.ActiveScreenName(), screen);
            SceneObject& buttons = *engine.FindPath(row);
            for (size_t i = 1; i < buttons.ChildCount(); ++i) {
                const std::string where = std::string(screen) + " item " + buttons.Child(i).Name() + " at " +
                                          std::to_string(size.width) + "x" + std::to_string(size.height);
                SCOPED_TRACE(where);
                Button& button = buttons.Child(i).Require<Button>();
                engine.QueueInput([&button] { button.Press(); });
                host.RunFor(engine, 2.5);  // the item's pictures and their names are in
                ExpectClear(engine, where, false);
            }
        }
    }
}

}  // namespace
}  // namespace sprout
