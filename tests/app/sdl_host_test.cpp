// The window host on SDL's dummy video and sound drivers (no display needed): keys, quitting, what
// addresses it opens, and going to the background.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "FixturePack.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlHost.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {
namespace {

struct SdlHostTest : ::testing::Test {
    SdlHostTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static void PushEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    testing::FixturePack pack;
};

TEST_F(SdlHostTest, BackKeysGoToTheAppAndClosingTheWindowEndsTheLoopBeforeAnotherFrame) {
    SdlHost host(pack.Files(), {});
    Engine engine(host);
    int backs = 0;
    host.SetBackHandler([&](Engine&) { ++backs; });
    for (SDL_Event e : {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, true), Key(SDLK_a), Key(SDLK_AC_BACK)}) SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host.Run(engine);
    EXPECT_EQ(backs, 2);  // Escape and Android's back, not the key's repeat nor other keys
    EXPECT_EQ(engine.FrameNumber(), -1);
    EXPECT_EQ(host.Screen().width, 1280);
}

// Video starts without the locale's compose table, but what the app opens later (a browser) does not
// inherit that; a table the user names is left as it is.
TEST_F(SdlHostTest, TheComposeTableIsSkippedOnlyWhileVideoStarts) {
    unsetenv("XCOMPOSEFILE");
    { SdlHost host(pack.Files(), {}); }
    EXPECT_EQ(SDL_getenv("XCOMPOSEFILE"), nullptr);
    setenv("XCOMPOSEFILE", "/home/someone/.XCompose", 1);
    { SdlHost host(pack.Files(), {}); }
    EXPECT_STREQ(SDL_getenv("XCOMPOSEFILE"), "/home/someone/.XCompose");
    unsetenv("XCOMPOSEFILE");
}

// Runs the host over `events`, then a closing of the window.
void RunOver(SdlHost& host, std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Engine engine(host);
    host.Run(engine);
}

TEST_F(SdlHostTest, APointerHiddenByATouchComesBackWithTheMouseAndTheScreenSleepsOnlyBehindOtherWindows) {
    SDL_Event touch{}, touchMouse{}, mouse{}, focusLost{}, focusGained{};
    touch.type = SDL_FINGERDOWN;
    touchMouse.type = mouse.type = SDL_MOUSEMOTION;
    touchMouse.motion.which = SDL_TOUCH_MOUSEID;
    focusLost.type = focusGained.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focusGained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    {
        SdlHost host(pack.Files(), {{1280, 800}, true});
        RunOver(host, {touch, touchMouse, focusLost});
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);  // the touch's own mouse event keeps it hidden
        EXPECT_TRUE(SDL_IsScreenSaverEnabled());
        EXPECT_FALSE(SDL_IsTextInputActive());
    }
    SdlHost host(pack.Files(), {});
    RunOver(host, {mouse, focusGained});
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST_F(SdlHostTest, OnlyHttpsAddressesAreOpened) {
    SdlHost host(pack.Files(), {});
    ::testing::internal::CaptureStderr();
    host.OpenAddress("http://example.org/app");
    host.OpenAddress("file:///etc/passwd");
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not opening \"http://example.org/app\""), std::string::npos);
    EXPECT_NE(said.find("not opening \"file:///etc/passwd\""), std::string::npos);
}

TEST_F(SdlHostTest, OnlyPicturesOnTheScreenAreDecodedAndALeftScreenLetsGoOfItsOwn) {
    const Sprite& shown = pack.AddSplitSprite("test/shown", {1, 0, 0, 1}, {0, 0, 1, 1}, 100, 100);
    const Sprite& offScreen = pack.AddSplitSprite("test/off", {1, 0, 0, 1}, {0, 0, 1, 1}, 100, 100);
    const Sprite& next = pack.AddSplitSprite("test/next", {0, 1, 0, 1}, {0, 0, 1, 1}, 100, 100);
    SdlHost host(pack.Files(), {});
    Engine engine(host);
    auto screen = [&](std::vector<std::pair<const Sprite*, float>> pictures) {
        return [pictures](SceneObject& root) {
            root.AddChild("Camera").AddComponent<Camera>();
            for (auto [sprite, x] : pictures) {
                SceneObject& o = root.AddChild(sprite->name);
                o.SetLocalPosition({x, 0, 0});
                o.AddComponent<SpriteRenderer>().sprite = sprite;
            }
        };
    };
    engine.AddScreen("First", screen({{&shown, 0.0f}, {&offScreen, 100.0f}}));
    engine.AddScreen("Second", screen({{&next, 0.0f}}));
    engine.LoadScreen("First");
    host.Run(engine, 1);
    EXPECT_EQ(host.Textures().LoadedCount(), 1u);
    engine.LoadScreen("Second");
    host.Run(engine, 1);
    EXPECT_EQ(host.Textures().LoadedCount(), 1u);
    EXPECT_EQ(host.Textures().LoadedBytes(), 80u * 80 * 4);  // one unit of ten on an 800-pixel-high window
}

// In the background (another app in front, a hidden browser tab) the host runs no frame and holds
// the sound until SDL says the app is back.
TEST_F(SdlHostTest, InTheBackgroundNoFrameRunsAndTheSoundHolds) {
    const SoundClip& clip = pack.AddClip("test/tone", 2);
    SdlHost host(pack.Files(), {});
    Engine engine(host);
    host.PlaySound({1, "Player", &clip, 1, true});
    PushEvent(SDL_APP_WILLENTERBACKGROUND);
    PushEvent(SDL_APP_DIDENTERBACKGROUND);
    PushEvent(SDL_QUIT);
    host.Run(engine);
    EXPECT_TRUE(host.Paused());
    EXPECT_EQ(engine.FrameNumber(), -1);  // closed while away: not one frame ran
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);  // no device: the sound waits for a frame to show
    EXPECT_TRUE(host.IsPlaying(1));
}

// The sound device opens once the first frame has shown: what was asked of the sound before is done
// then, in order, and until then the players asked to play count as playing.
TEST_F(SdlHostTest, TheSoundAskedForBeforeTheFirstFrameStartsWithIt) {
    const SoundClip& music = pack.AddClip("test/music", 2);
    const SoundClip& click = pack.AddClip("test/click", 2);
    SdlHost host(pack.Files(), {});
    Engine engine(host);
    host.PlaySound({1, "Music", &music, 1, true});
    host.SetVolume(1, "Music", 0.5f);
    host.PlaySound({2, "Click", &click, 1, false});
    host.StopSound(2);
    EXPECT_TRUE(host.IsPlaying(1));
    EXPECT_FALSE(host.IsPlaying(2));
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    host.Run(engine, 1);
    EXPECT_TRUE(host.IsPlaying(1));
    EXPECT_FALSE(host.IsPlaying(2));
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);  // the first channel: the only one asked for
}

TEST_F(SdlHostTest, BackInFrontTheFramesAndTheSoundGoOn) {
    const SoundClip& clip = pack.AddClip("test/tone", 2);
    SdlHost host(pack.Files(), {});
    Engine engine(host);
    host.PlaySound({1, "Player", &clip, 1, true});
    PushEvent(SDL_APP_DIDENTERBACKGROUND);
    PushEvent(SDL_APP_WILLENTERFOREGROUND);
    PushEvent(SDL_APP_DIDENTERFOREGROUND);
    host.Run(engine, 3);
    EXPECT_FALSE(host.Paused());
    EXPECT_EQ(engine.FrameNumber(), 2);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(host.IsPlaying(1));
}

// Test lines of the debug log reach the terminal only when asked for; faults always do.
TEST_F(SdlHostTest, TheTerminalShowsFaultsAndTheLogsOtherLinesOnlyWhenAskedFor) {
    for (bool showLog : {false, true}) {
        SCOPED_TRACE(showLog);
        WindowOptions options;
        options.showLog = showLog;
        SdlHost host(pack.Files(), options);
        ::testing::internal::CaptureStderr();
        host.OnLog({DebugLog::Kind::Line, "1.6"});
        host.OnLog({DebugLog::Kind::Fault, "Controller: broken"});
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("1.6") != std::string::npos, showLog) << said;
        EXPECT_NE(said.find("fault: Controller: broken"), std::string::npos) << said;
    }
}

// The window is named for the desktop entry unless the user's environment names it otherwise, and a
// missing icon is reported (once the first frame shows) without stopping the window.
TEST_F(SdlHostTest, TheWindowCarriesTheAppsNameAndItsIcon) {
    const Sprite& icon = pack.AddSplitSprite("ui/icon", {1, 0, 0, 1}, {0, 0, 1, 1}, 64, 64);
    for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) unsetenv(variable);
    {
        WindowOptions options;
        options.appId = "org.example.App";
        options.iconFile = icon.file;
        ::testing::internal::CaptureStderr();
        SdlHost host(pack.Files(), options);
        Engine engine(host);
        host.Run(engine, 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_STREQ(getenv("SDL_VIDEO_X11_WMCLASS"), "org.example.App");
        EXPECT_STREQ(getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "org.example.App");
    }
    WindowOptions other;
    other.appId = "org.example.Other";
    other.iconFile = "missing.png";
    ::testing::internal::CaptureStderr();
    SdlHost host(pack.Files(), other);
    Engine engine(host);
    host.Run(engine, 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot load the window icon"), std::string::npos);
    EXPECT_STREQ(getenv("SDL_VIDEO_X11_WMCLASS"), "org.example.App") << "a name already given stays";
}

}  // namespace
}  // namespace sprout
