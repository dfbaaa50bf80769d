// The kit's speaking, frame by frame on a screen built in code with the home screen's three players:
// a word steps the music back from the frame it starts and the music comes back evenly over 0.3 s
// after it; clicks and pops leave the music up and cut no word; a word the screen says by itself
// waits for the word that plays, and a new choice ends that wait.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/MusicDuck.h"
#include "kit/ScreenBehaviour.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/SoundPlayers.h"

namespace sprout::test {
namespace {

// Speaks as the screens do; each call comes from a test's tap.
class KitSpeaker : public ScreenBehaviour {
    SPROUT_COMPONENT(KitSpeaker)
public:
    void OnFirstFrame() override {
        FindClickPlayer();
        FindEffectsPlayer();
    }
    using ScreenBehaviour::Click;
    using ScreenBehaviour::PlayEffect;
    using ScreenBehaviour::Say;
    using ScreenBehaviour::SayWhenQuiet;
    // A new choice: what the choice before set going ends.
    void Choose() { Restart(choice_); }

private:
    Timeline choice_;
};

SPROUT_REGISTER(KitSpeaker) {}

// The music's level under a word.
const float kStepped = kMusicResting * std::pow(10.0f, -kMusicDuckDecibels / 20);

struct SpeakingScreen {
    explicit SpeakingScreen(int fps = 60) : host(fps) {
        engine.AddScreen("Speaking", [this](SceneObject& root) {
            AddSoundPlayers(root);
            speaker = &root.AddChild("Speaker").AddComponent<KitSpeaker>();
        });
        engine.LoadScreen("Speaking");
        host.Step(engine);
    }
    // Runs `action` on the speaker in the next frame's input step, as a tap would; returns that frame.
    long Tap(const std::function<void(KitSpeaker&)>& action) {
        engine.QueueInput([this, action] { action(*speaker); });
        host.Step(engine);
        return host.Frame();
    }
    void RunTo(long frame) {
        while (host.Frame() < frame) host.Step(engine);
    }
    SoundPlayer& Player(const char* name) const { return engine.Find(name)->Require<SoundPlayer>(); }
    // What the host plays the music at.
    float Music() const { return host.ChannelVolume(Player("BgMusic").Channel()); }
    // The frames that set the music's volume.
    std::vector<long> VolumeFrames() const {
        std::vector<long> frames;
        for (const auto& e : host.EventsOf("volume")) frames.push_back(e.frame);
        return frames;
    }
    // The clips started on a player, by name.
    std::vector<std::string> On(const char* player) const {
        std::vector<std::string> names;
        for (const auto& e : host.EventsOf("sound"))
            if (e.player == player) names.push_back(e.clip);
        return names;
    }

    HeadlessHost host;
    Engine engine{host};
    KitSpeaker* speaker = nullptr;
    const SoundClip word{"words/elephant", "elephant", "", 1.0f};
    const SoundClip other{"words/owl", "owl", "", 0.5f};
    const SoundClip click{"sfx/click", "click", "", 0.1f};
    const SoundClip pop{"sfx/pop", "pop", "", 0.2f};
};

// The step back is whole in the word's own frame, holds to the word's last frame, and the return rises
// evenly in decibels to the resting level 0.3 s after the word, at any frame rate; the level the music
// button reads never moves.
TEST(MusicStepBack, FromTheFrameAWordStartsUntilItEndsThenBackEvenlyOverThreeTenths) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        SpeakingScreen s(fps);
        const long said = s.Tap([&](KitSpeaker& k) { k.Say(&s.word); });
        EXPECT_EQ(s.VolumeFrames(), std::vector<long>{said}) << "in the frame the word starts";
        const long end = said + fps;  // the first frame after the 1 s word
        for (long f = said; f < end; ++f) {
            s.RunTo(f);
            EXPECT_FLOAT_EQ(s.Music(), kStepped) << "frame " << f;
        }
        const long back = end + std::lround(kMusicReturnSeconds * fps);
        for (long f = end; f <= back; ++f) {
            s.RunTo(f);
            const double done = static_cast<double>(f - end) / (back - end);
            EXPECT_NEAR(20 * std::log10(s.Music() / kMusicResting), -kMusicDuckDecibels * (1 - done), 1e-3)
                << "frame " << f;
        }
        EXPECT_EQ(s.Music(), kMusicResting);
        s.RunTo(back + 30);
        EXPECT_EQ(s.VolumeFrames().back(), back) << "at rest, nothing more is set";
        EXPECT_EQ(s.Player("BgMusic").Volume(), kMusicResting);
    }
}

// Only words step the music back; a click that cuts a word lets it come back at once, and a word
// during the return steps it back again in its own frame.
TEST(MusicStepBack, ComesOnlyWithWords) {
    SpeakingScreen s;
    s.Tap([&](KitSpeaker& k) { k.Click(&s.click); });
    s.Tap([&](KitSpeaker& k) { k.PlayEffect(&s.pop); });
    s.RunTo(30);
    EXPECT_TRUE(s.VolumeFrames().empty()) << "a click and a pop";

    s.Tap([&](KitSpeaker& k) { k.Say(&s.word); });
    s.RunTo(40);
    const long clicked = s.Tap([&](KitSpeaker& k) { k.Click(&s.click); });
    s.RunTo(clicked + 9);
    EXPECT_GT(s.Music(), kStepped) << "coming back while the click plays";
    const long again = s.Tap([&](KitSpeaker& k) { k.Say(&s.other); });
    EXPECT_FLOAT_EQ(s.Music(), kStepped) << "the next word, in its own frame";
    s.RunTo(again + 30 + 18);
    EXPECT_EQ(s.Music(), kMusicResting);
}

// A word the screen says by itself comes at once when the click player is quiet, otherwise in the
// frame the sound that plays has ended, the music held back between two words; a new choice before
// then ends it, and it is never heard.
TEST(SayWhenQuiet, WaitsForTheSoundThatPlaysAndANewChoiceEndsTheWait) {
    struct Case {
        const char* name;
        bool wordFirst;    // a 1 s word plays when it is asked for
        bool newChoice;    // a choice comes 0.5 s after it is asked for
        long heardAfter;   // frames from the ask to the word; -1 for never
    } cases[] = {{"quiet", false, false, 0}, {"after a word", true, false, 59}, {"ended by a choice", true, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeakingScreen s;
        const long said = c.wordFirst ? s.Tap([&](KitSpeaker& k) { k.Say(&s.word); }) : -1;
        const long asked = s.Tap([&](KitSpeaker& k) {
            k.Choose();
            k.SayWhenQuiet(&s.other);
        });
        if (c.newChoice) {
            s.RunTo(asked + 29);
            s.Tap([](KitSpeaker& k) { k.Choose(); });
        }
        s.RunTo(asked + 120);
        long heard = -1;
        for (const auto& e : s.host.EventsOf("sound"))
            if (e.clip == "owl") heard = e.frame - asked;
        EXPECT_EQ(heard, c.heardAfter);
        if (c.wordFirst && !c.newChoice) {
            const std::vector<long> set = s.VolumeFrames();
            ASSERT_GE(set.size(), 2u);
            EXPECT_EQ(set[0], said);
            EXPECT_EQ(set[1], asked + heard + 30 + 1) << "held from the first word's start to the second's end";
        }
    }
}

// A pop plays beside a word on the effects player: the word plays on to its end.
TEST(EffectsPlayer, AnEntrancesSoundCutsNoWord) {
    SpeakingScreen s;
    const long said = s.Tap([&](KitSpeaker& k) { k.Say(&s.word); });
    s.Tap([&](KitSpeaker& k) { k.PlayEffect(&s.pop); });
    s.RunTo(said + 59);
    EXPECT_TRUE(s.Player("AudioObject").IsPlaying());
    EXPECT_EQ(s.On("AudioObject"), std::vector<std::string>{"elephant"});
    EXPECT_EQ(s.On("EffectsPlayer"), std::vector<std::string>{"pop"});
}

}  // namespace
}  // namespace sprout::test
