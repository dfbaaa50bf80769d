// Sound channels of the SDL host, on SDL's dummy sound device (which plays in real time, silently).
#include <gtest/gtest.h>

#include <cstdlib>

#include "FixturePack.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/MixerLibrary.h"

namespace sprout {
namespace {

using testing::FixturePack;

struct MixerTest : ::testing::Test {
    MixerTest() { long_ = &pack.AddClip("test/long", 30); }
    FixturePack pack;
    const SoundClip* long_;
};

TEST_F(MixerTest, EachPlayerHasItsOwnChannelAndStopsOnlyItself) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer(pack.Files());
    ASSERT_FALSE(mixer.Silent());
    mixer.Play({7, "Click", long_, 1, false});
    mixer.Play({9, "Music", long_, 0.2f, true});
    EXPECT_TRUE(mixer.IsPlaying(7));
    EXPECT_TRUE(mixer.IsPlaying(9));
    mixer.Play({7, "Click", long_, 1, false});  // a restart keeps the channel
    mixer.Stop(7);
    EXPECT_FALSE(mixer.IsPlaying(7));
    EXPECT_TRUE(mixer.IsPlaying(9));
    EXPECT_FALSE(mixer.IsPlaying(8));
}

TEST_F(MixerTest, LongLoopsStreamOneAtATimeBesideTheDecodedClips) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer(pack.Files());
    const SoundClip& shortLoop = pack.AddClip("test/short", 1);
    mixer.Play({1, "Music", long_, 0.2f, true});
    mixer.Play({2, "Hum", &shortLoop, 1, true});  // short: decoded on a channel of its own
    mixer.SetVolume(1, 0);                        // muted, still playing
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(2));
    mixer.Play({3, "OtherMusic", long_, 1, true});  // takes the stream over
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(3));
    mixer.Play({3, "OtherMusic", long_, 1, false});  // no longer a loop: decoded instead
    EXPECT_TRUE(mixer.IsPlaying(3));
    mixer.Stop(3);
    EXPECT_FALSE(mixer.IsPlaying(3));
    EXPECT_TRUE(mixer.IsPlaying(2));
}

TEST_F(MixerTest, ManyPlayersAtOnceAllPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer(pack.Files());
    for (int player = 0; player < 40; ++player) mixer.Play({player, "P", long_, 1, false});
    for (int player = 0; player < 40; ++player) EXPECT_TRUE(mixer.IsPlaying(player)) << player;
}

TEST_F(MixerTest, AClipThatCannotBeReadPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer(pack.Files());
    SoundClip missing{"test/missing", "missing", "missing.wav", 1};
    ::testing::internal::CaptureStderr();
    mixer.Play({1, "P", &missing, 1, false});
    mixer.Play({1, "P", &missing, 1, false});
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_EQ(said.find("test/missing"), said.rfind("test/missing"));  // said once
}

// Without a sound device, without SDL2_mixer, or with a library that lacks one of its functions,
// the mixer says why once and goes on silently.
TEST_F(MixerTest, WithoutASoundDeviceOrSdlMixerItRunsSilentAndSaysWhyOnce) {
    const struct {
        const char* driver;
        const char* library;  // null: the system's
        const char* reason;
    } cases[] = {
        {"no-such-device", nullptr, "no sound device"},
        {"dummy", "libsprout-no-such-mixer.so.0", "libsprout-no-such-mixer.so.0"},
        {"dummy", "libSDL2-2.0.so.0", "Mix_Init"},  // SDL itself: a library, but no mixer in it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        const MixerLoad library = c.library ? LoadMixerLibrary(c.library) : SystemMixerLibrary();
        ::testing::internal::CaptureStderr();
        Mixer mixer(pack.Files(), library);
        mixer.Play({1, "P", long_, 1, false});
        mixer.SetVolume(1, 0.5f);
        mixer.UseOnly({long_});
        mixer.Settle(0);
        mixer.Wake();
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(mixer.Silent());
        EXPECT_EQ(mixer.BufferSeconds(), 0);
        EXPECT_EQ(said.find("running silent"), said.rfind("running silent"));
        EXPECT_NE(said.find("running silent"), std::string::npos);
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_TRUE(mixer.IsPlaying(1));  // for its clip's length, as if heard
        mixer.Stop(1);
        EXPECT_FALSE(mixer.IsPlaying(1));
    }
}

TEST_F(MixerTest, ANewScreensClipsReplaceTheDecodedOnesButNotThoseStillPlaying) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer(pack.Files());
    const SoundClip& word = pack.AddClip("test/word", 2);
    const SoundClip& click = pack.AddClip("test/click", 2);
    mixer.UseOnly({&word, &click});
    mixer.Play({1, "Word", &word, 1, false});
    mixer.UseOnly({});  // the next screen has no clips of its own
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.Play({2, "Click", &click, 1, false});  // let go, decoded again when played
    EXPECT_TRUE(mixer.IsPlaying(2));
}

// The frame clock goes in by hand: the device closes after five seconds with nothing to hear.
TEST_F(MixerTest, TheDeviceSleepsWhileNothingIsHeardAndWakesForAClickOrTheMusicComingBack) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer(pack.Files());
    const SoundClip& click = pack.AddClip("test/click", 2);
    mixer.Play({1, "Music", long_, 0.5f, true});
    mixer.Settle(0);
    mixer.Settle(10);
    EXPECT_TRUE(mixer.Awake());  // music is heard
    mixer.SetVolume(1, 0);       // muted
    mixer.Settle(11);
    mixer.Settle(15);
    EXPECT_TRUE(mixer.Awake());  // not yet five seconds
    mixer.Settle(16.5);
    EXPECT_FALSE(mixer.Awake());
    EXPECT_TRUE(mixer.IsPlaying(1));  // the muted music still counts as playing
    mixer.SetVolume(1, 0);
    EXPECT_FALSE(mixer.Awake());

    mixer.Wake();  // a finger went down
    EXPECT_TRUE(mixer.Awake());
    mixer.Play({2, "Click", &click, 1, false});
    EXPECT_TRUE(mixer.IsPlaying(2));
    mixer.Stop(2);
    for (double clock : {20.0, 21.0, 25.5}) mixer.Settle(clock);
    EXPECT_FALSE(mixer.Awake());  // slept again; a click woke by its own play
    mixer.Play({2, "Click", &click, 1, false});
    EXPECT_TRUE(mixer.Awake());
    EXPECT_TRUE(mixer.IsPlaying(2));

    mixer.Stop(2);
    for (double clock : {30.0, 36.0}) mixer.Settle(clock);
    ASSERT_FALSE(mixer.Awake());
    mixer.SetVolume(1, 0.5f);  // unmuted: the music is heard again from where it was
    EXPECT_TRUE(mixer.Awake());
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.Settle(40);
    mixer.Settle(45);
    EXPECT_TRUE(mixer.Awake());
    mixer.Stop(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
}

}  // namespace
}  // namespace sprout
