// The window host in the background (another app in front, a hidden browser tab): SDL's app events
// on the dummy video and sound drivers.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "FixturePack.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlHost.h"

namespace sprout {
namespace {

struct SdlBackground : ::testing::Test {
    SdlBackground() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    testing::FixturePack pack;
};

TEST_F(SdlBackground, InTheBackgroundNoFrameRunsAndTheSoundHolds) {
    const SoundClip& clip = pack.AddClip("test/tone", 2);
    SdlHost host(pack.Files(), {});
    Engine engine(host);
    host.PlaySound({1, "Player", &clip, 1, true});
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Push(SDL_QUIT);
    host.Run(engine);
    EXPECT_TRUE(host.Paused());
    EXPECT_EQ(engine.FrameNumber(), -1);  // closed while away: not one frame ran
    EXPECT_EQ(Mix_Paused(-1), 1);
}

TEST_F(SdlBackground, BackInFrontTheFramesAndTheSoundGoOn) {
    const SoundClip& clip = pack.AddClip("test/tone", 2);
    SdlHost host(pack.Files(), {});
    Engine engine(host);
    host.PlaySound({1, "Player", &clip, 1, true});
    Push(SDL_APP_DIDENTERBACKGROUND);
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    host.Run(engine, 3);
    EXPECT_FALSE(host.Paused());
    EXPECT_EQ(engine.FrameNumber(), 2);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(host.IsPlaying(1));
}

}  // namespace
}  // namespace sprout
