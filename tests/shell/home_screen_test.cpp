// The home screen: catalogue publication, the persistent sound objects, the scroll position, opening a
// category and the entrance of the category buttons, frame by frame.
#include "tests/shell/ShellFixture.h"

#include "counting/Contreller_Counting.h"
#include "counting/ObjectCounter.h"
#include "lessons/Controller_Alphabet.h"
#include "lessons/Controller_Colors.h"
#include "lessons/Controller_Numbers.h"
#include "lessons/Controller_Shapes.h"
#include "lessons/PhonicController.h"
#include "lessons/PhonicController_Colors.h"
#include "lessons/PhonicController_Number.h"
#include "lessons/PhonicController_Shapes.h"
#include "shell/ClickThenLoad.h"
#include "vocabulary/AnimatorScript.h"
#include "vocabulary/Controller_Learning.h"

namespace sprout::testing {
namespace {

using HomeScreen = ShellTest;

// The home screen publishes its tables into static members of the lesson and counting controllers,
// and SameAs asks whether both sides share one array. Equal contents in a separate copy would not
// be enough.
TEST_F(HomeScreen, PublishesEveryTableSharingTheControllersArrays) {
    Start();
    InitialisingScript& home = Home();
    EXPECT_TRUE(Controller_Learning::PhonicClips.SameAs(home.PhonicSounds));
    EXPECT_TRUE(Controller_Alphabet::LetterSprites.SameAs(home.AlphabetSpriteItems));
    EXPECT_TRUE(Controller_Alphabet::AlphabetPhonicSprites.SameAs(home.PhonicSprites));
    EXPECT_TRUE(Controller_Alphabet::AlphabetClips.SameAs(home.AlphabetSounds));
    EXPECT_TRUE(Contreller_Counting::CountImages.SameAs(home.CountObjects));
    EXPECT_TRUE(Controller_Numbers::NumberSprites.SameAs(home.NumberSpriteItems));
    EXPECT_TRUE(Controller_Numbers::PhonicSpritesNumbers.SameAs(home.NumberPhonicSprites));
    EXPECT_TRUE(Controller_Numbers::NumberClips.SameAs(home.NumberSounds));
    EXPECT_TRUE(Controller_Colors::ColorObjectSprites.SameAs(home.ColorSpriteItems));
    EXPECT_TRUE(Controller_Colors::PhonicSpritesColors.SameAs(home.ColorPhonicSprites));
    EXPECT_TRUE(Controller_Colors::ColorClips.SameAs(home.ColorSounds));
    EXPECT_TRUE(Controller_Shapes::ShapeObjectSprites.SameAs(home.ShapeSpriteItems));
    EXPECT_TRUE(Controller_Shapes::ShapePhonicSprites.SameAs(home.PhonicShapeSprites));
    EXPECT_TRUE(Controller_Shapes::ShapeClips.SameAs(home.ShapeSounds));
    // Counting has no recordings of its own: it shares the number lesson's array.
    EXPECT_TRUE(ObjectCounter::CountSounds.SameAs(home.NumberSounds));
    // Numbers, colors, shapes and the word animation all draw on the one array of phonic sounds,
    // so a change to its order or length reaches each of these pools.
    for (const auto* pool : {&PhonicController::PhonicClips, &Controller_Numbers::NumberPhonicClips,
                             &PhonicController_Number::NumberPhonicClips, &PhonicController_Colors::ColorPhonicClips,
                             &PhonicController_Shapes::ShapePhonicClips, &AnimatorScript::WordClips})
        EXPECT_TRUE(pool->SameAs(home.PhonicSounds));

    // The lists hold the layout's arrays themselves, in item order.
    EXPECT_TRUE(home.PhonicSprites.at(0).SameAs(home.A));
    EXPECT_TRUE(home.PhonicSprites.at(25).SameAs(home.Z));
    EXPECT_TRUE(home.NumberPhonicSprites.at(9).SameAs(home.Ten));
    EXPECT_TRUE(home.ColorPhonicSprites.at(3).SameAs(home.brown));
    EXPECT_TRUE(home.PhonicShapeSprites.at(8).SameAs(home.crescent));
}

// Each return builds the home screen again, with its own sound objects and tables. The counts must
// therefore be the same after every round: a leftover copy would raise the first ones, and tables
// that are appended to instead of replaced would grow from 26 to 52.
TEST_F(HomeScreen, ThreeReturnsHomeKeepOneOfEachSoundObjectAndTablesOfTheirSize) {
    Start();
    for (int round = 0; round < 3; ++round) {
        OpenCategory("Buttons/Btn0");
        ASSERT_EQ(engine.ActiveScreenName(), "Alphabets");
        // Checked while Alphabets is the active screen, because the lessons read these statics
        // when the home screen that filled them is gone.
        EXPECT_EQ(Controller_Alphabet::AlphabetPhonicSprites.size(), 26u) << "valid after the home screen went";
        GoHome();
        ASSERT_EQ(engine.ActiveScreenName(), "InitialisingScene");

        EXPECT_EQ(Living("AudioObject"), 1u);
        EXPECT_EQ(Living("EffectsPlayer"), 1u);
        EXPECT_EQ(Living("BgMusic"), 1u);
        EXPECT_EQ(engine.CountInstances("DestroyDuplicate"), 3u);
        EXPECT_EQ(Controller_Alphabet::AlphabetPhonicSprites.size(), 26u);
        EXPECT_EQ(Controller_Numbers::PhonicSpritesNumbers.size(), 10u);
        EXPECT_EQ(Controller_Colors::PhonicSpritesColors.size(), 10u);
        EXPECT_EQ(Controller_Shapes::ShapePhonicSprites.size(), 10u);
    }
    // The events are not cleared in this test, so the single "loop" covers the first start and all
    // three returns.
    EXPECT_EQ(SoundsOf("BgMusic"), std::vector<std::string>{"loop"}) << "the music never restarted";
    EXPECT_TRUE(Player("BgMusic").IsPlaying());
    // The home screen's controller plays on the kept click player, not on a copy being removed.
    Press("Buttons/Btn1");
    // Only the last sound counts here, since the earlier rounds left their own clicks in the list.
    EXPECT_EQ(SoundsOf("AudioObject").back(), "click");
}

TEST_F(HomeScreen, TheSecondHomeScreensCopiesRemoveThemselvesAsTheyLoad) {
    Start();
    // The pointer is compared again after two screen changes, which works only because the kept
    // object lives on across them.
    SceneObject* keptClick = engine.Find("AudioObject");
    Open("Alphabets");
    engine.LoadScreen("InitialisingScene");
    // One frame is all the new copies get to be gone, so that a lookup by name finds the kept
    // object again.
    engine.RunFrame(host.NextClock());
    EXPECT_EQ(engine.Find("AudioObject"), keptClick);
    EXPECT_TRUE(Home().ClickPlayer().Owner() == ObjectRef(keptClick));
}

TEST_F(HomeScreen, ScrollPositionStartsAtZeroAndSurvivesARoundTrip) {
    Start();
    EXPECT_EQ(Home().ScrollSlider->Value(), 0.0f);
    Home().ScrollSlider->SetValue(0.65f);
    host.Step(engine);
    OpenCategory("Buttons/Btn0");
    GoHome();
    // Home() is asked again because the return built a new screen with a new slider. The position
    // can't live in the slider, so it is carried by Config::SliderValue, which outlasts the
    // screen.
    EXPECT_FLOAT_EQ(Home().ScrollSlider->Value(), 0.65f);
    EXPECT_FLOAT_EQ(Config::SliderValue, 0.65f);
}

// The screen waits, behind the overlay, for the 0.3 s click to end, so nothing of the new screen cuts it.
TEST_F(HomeScreen, ACategoryClicksShowsTheOverlayAndLoadsOnceTheClickHasEnded) {
    Start();
    host.RunFor(engine, 3);  // the entrance is over
    // Clearing here makes the first "sound" event the click and the first "screen" event the
    // category's load, which the frame count further down relies on.
    host.ClearEvents();
    Press("Buttons/Btn0");
    EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"});
    EXPECT_TRUE(engine.FindPath("Loading")->ActiveSelf());
    // At 60 frames a second the 0.3 s click takes 18 frames, so after 17 steps it is still playing
    // and the home screen must still be there.
    host.Steps(engine, 17);
    EXPECT_EQ(engine.ActiveScreenName(), "InitialisingScene");
    EXPECT_TRUE(Player("AudioObject").IsPlaying());
    host.Steps(engine, 3);
    ASSERT_EQ(engine.ActiveScreenName(), "Alphabets");
    EXPECT_GE(host.EventsOf("screen").at(0).frame - host.EventsOf("sound").at(0).frame,
              19)
        << "the click lasts 18 frames; the screen loads after it";

    // A long click is not waited for beyond half a second.
    const SoundClip* longClick = NewClip("sfx/long", 3.0f);
    GoHome();
    // Set after GoHome, because the click sound belongs to the home screen just built. The 3 s
    // clip is far longer than the longest wait, so the load below can't be due to the clip ending.
    Home().ClickSound = longClick;
    host.ClearEvents();
    Press("Buttons/Btn0");
    host.RunFor(engine, kLongestClickWait);
    host.Step(engine);
    EXPECT_EQ(engine.ActiveScreenName(), "Alphabets");
}

// A category whose screen cannot be built leaves the home screen usable: the overlay shows until the
// load has failed, then goes, and the row takes taps again.
TEST_F(HomeScreen, AScreenThatDoesNotComeTakesTheOverlayAwayAndTheRowTakesTapsAgain) {
    // Btn1 leads to Colors, so the tap goes through the usual click and wait, and only the
    // building of the screen fails.
    engine.AddScreen("Colors", [](SceneObject&) { throw Fault("a broken layout"); });
    Start();
    host.RunFor(engine, 3);
    host.ClearEvents();
    Press("Buttons/Btn1");
    int frames = 1;
    // The overlay is checked before each step, so the last check falls just before the frame that
    // fails. The limit of 60 ends the loop if no fault comes, and the assertion after it then
    // reports that.
    for (; frames < 60 && host.EventsOf("fault").empty(); ++frames) {
        EXPECT_TRUE(engine.FindPath("Loading")->ActiveSelf()) << "frame " << frames;
        host.Step(engine);
    }
    ASSERT_EQ(host.EventsOf("fault").size(), 1u);
    EXPECT_GE(frames, 18) << "after the click";
    EXPECT_FALSE(engine.FindPath("Loading")->ActiveSelf()) << "gone on the frame the load failed";
    OpenCategory("Buttons/Btn0");
    EXPECT_EQ(engine.ActiveScreenName(), "Alphabets");
}

// With n buttons, button i comes in at 0.3 i s and only the first four make the sound.
TEST_F(HomeScreen, EntranceBringsTheButtonsInEveryThreeTenthsWithTheSoundForTheFirstFour) {
    // Six buttons go past the limit of four sounds, and three stay below it.
    for (int n : {6, 3}) {
        SCOPED_TRACE(n);
        HeadlessHost runHost;
        Engine run(runHost);
        // Set before LoadScreen, which runs BuildHome. Each count gets its own host and engine, so
        // frames and events start afresh.
        buttonCount = n;
        run.AddScreen("InitialisingScene", [this](SceneObject& root) { BuildHome(root); });
        run.LoadScreen("InitialisingScene");
        auto button = [&](int i) -> SceneObject& { return *run.FindPath("Buttons/Btn" + std::to_string(i)); };
        // -1 means not seen yet, so only the first active frame is recorded, and a button that
        // never comes in fails the comparison below.
        std::vector<long> shownAt(n, -1);
        // The sixth button starts at frame 90 and has finished at 102, so 200 frames leave room to
        // spare.
        for (int frame = 0; frame < 200; ++frame) {
            runHost.Step(run);
            for (int i = 0; i < n; ++i) {
                if (shownAt[i] < 0 && button(i).ActiveSelf()) {
                    shownAt[i] = frame;
                    EXPECT_EQ(button(i).LocalScale(), (Vec3{0, 0, 0})) << "button " << i << " pops from zero";
                }
                // Each 0.2 s pop is over before the next button starts.
                if (frame == 18 * i + 12) {
                    EXPECT_EQ(button(i).LocalScale(), (Vec3{1.2f, 1.2f, 1})) << "button " << i;
                }
            }
        }
        for (int i = 0; i < n; ++i) EXPECT_EQ(shownAt[i], 18 * i) << "button " << i;
        std::vector<long> popFrames;
        for (const auto& e : runHost.EventsOf("sound"))
            if (e.clip == "pop" && e.player == "EffectsPlayer") popFrames.push_back(e.frame);
        std::vector<long> expected;
        // Six buttons give pops at frames 0, 18, 36 and 54; three give 0, 18 and 36.
        for (int i = 0; i < std::min(n, 4); ++i) expected.push_back(18 * i);
        EXPECT_EQ(popFrames, expected);
        EXPECT_EQ(run.FindPath("EffectsPlayer")->GetComponent<SoundPlayer>()->clip, pop)
            << "the clip is set for every button";
    }
}

// The entrance stops at the tap, so no pop sounds over the click; then its screen goes with it.
TEST_F(HomeScreen, ACategoryTappedDuringTheEntranceEndsIt) {
    Start();
    // The third button is due at frame 36, while the 18-frame click is still sounding, so an
    // entrance that went on would be heard as a pop below.
    host.Steps(engine, 20);  // two buttons are in
    host.ClearEvents();
    OpenCategory("Buttons/Btn0");
    EXPECT_EQ(engine.ActiveScreenName(), "Alphabets");
    EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"});
    EXPECT_TRUE(SoundsOf("EffectsPlayer").empty());
    host.ClearEvents();
    // Long enough for the rest of the entrance to have played out. Silence and an empty fault log
    // show that nothing of it still runs against the buttons that went with the home screen.
    host.RunFor(engine, 3);
    EXPECT_TRUE(host.EventsOf("sound").empty());
    EXPECT_TRUE(engine.Log().Faults().empty());
}

TEST_F(HomeScreen, RateUsPopupOpensWithAClickAndItsPanelGrowsInOverASecond) {
    Start();
    SceneObject& panel = *engine.FindPath("RateUs_canvas/Panel");
    // A resting scale other than 1 shows that the panel grows back to its own size and not to a
    // fixed one. It has to be set before the popup opens.
    panel.SetLocalScale({0.9f, 0.9f, 1});
    host.ClearEvents();
    engine.QueueInput([this] { Home().EnableRateUs(); });
    host.Step(engine);
    EXPECT_TRUE(engine.FindPath("RateUs_canvas")->ActiveSelf());
    EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"});
    // The panel is already at zero on the frame the popup appears, so it is not seen at full size
    // before it grows.
    EXPECT_EQ(panel.LocalScale(), (Vec3{0, 0, 0}));
    host.RunFor(engine, 1.0);
    EXPECT_EQ(panel.LocalScale(), (Vec3{0.9f, 0.9f, 1}));
}

}  // namespace
}  // namespace sprout::testing
