// The navigation buttons, the rate-us answers and the music button across screens.
#include "tests/shell/ShellFixture.h"

#include <algorithm>
#include <cmath>

#include "shell/ClickThenLoad.h"

namespace sprout::testing {
namespace {

// Plays taps on navigation and popup buttons through the shell, then compares the events the host
// recorded (sounds, volumes, screens, links, faults, quits) with the state the scene shows.
// Objects are found by path on the current screen, so a test opens a screen before it presses or
// binds anything there. Tests that count events exactly often clear the record just before the
// press under test. The store address is static and shared by every test, so the fixture sets it
// before the body runs and empties it afterwards.
class Navigation : public ShellTest {
protected:
    Navigation() { MenuController::StoreAddress = "https://store.example/app"; }
    ~Navigation() override { MenuController::StoreAddress.clear(); }
    // The path must exist on the current screen and hold the component, since neither lookup is
    // checked. The reference belongs to that screen's object, so fetch it again after a screen
    // change.
    ManageOnLoad& MusicButton(const std::string& path) const {
        return *engine.FindPath(path)->GetComponent<ManageOnLoad>();
    }
    // Returns the picture's pointer, so the tests compare which sprite is shown and not what it
    // looks like.
    const Sprite* MusicPicture(const std::string& path) const {
        return engine.FindPath(path)->GetComponent<Image>()->sprite;
    }
};

TEST_F(Navigation, MuteOnOneScreenShowsMusicOffOnTheNextAndUnmuteComesBack) {
    Start();
    Open("Alphabets");
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOnSprite);
    Press("NavigationBar/Music");
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOffSprite);
    EXPECT_EQ(Player("BgMusic").Volume(), 0.0f);
    EXPECT_TRUE(Player("BgMusic").IsPlaying()) << "muting only lowers the volume";

    GoHome();
    EXPECT_EQ(MusicPicture("Music"), musicOffSprite) << "the home screen's button";
    OpenCategory("Buttons/Btn1");
    ASSERT_EQ(engine.ActiveScreenName(), "Colors");
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOffSprite);

    Press("NavigationBar/Music");
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOnSprite);
    EXPECT_EQ(Player("BgMusic").Volume(), 0.2f);
    EXPECT_EQ(SoundsOf("BgMusic").size(), 1u) << "unmuting does not restart the music";
    std::vector<float> volumes;
    for (const auto& e : host.EventsOf("volume")) volumes.push_back(e.volume);
    // Two entries for two toggles: the screen changes in between carry the mute over without
    // setting the volume again, which would add a third.
    EXPECT_EQ(volumes, (std::vector<float>{0.0f, 0.2f}));
    auto clicks = SoundsOf("AudioObject");
    // The music button was pressed twice, so a toggle that clicked would bring this count to 4.
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "click"), 2) << "the toggle makes no click";
}

// The music steps back under a word without the button seeing it: muted, it stays silent through a
// word; unmuted during one, it comes back at the stepped-back level and rises to its rest after the
// word; a screen opened during a word shows the music on; and the loop plays on from where it was.
TEST_F(Navigation, TheMusicButtonWorksAsEverWhileAWordStepsTheMusicBack) {
    const SoundClip* word = NewClip("words/elephant", 1.0f);
    // A word said on the click player as the screens say one.
    auto say = [&] {
        engine.QueueInput([&] {
            SoundPlayer& voice = Player("AudioObject");
            voice.clip = word;
            voice.Play();
            engine.Find("BgMusic")->Require<MusicDuck>().HoldUnder(&voice, *word);
        });
        host.Step(engine);
    };
    auto heard = [&] { return host.ChannelVolume(Player("BgMusic").Channel()); };
    const float stepped = 0.2f * std::pow(10.0f, -kMusicDuckDecibels / 20);
    Start();
    Open("Alphabets");
    Press("NavigationBar/Music");
    host.ClearEvents();
    say();
    host.RunFor(engine, 2);
    EXPECT_TRUE(host.EventsOf("volume").empty()) << "muted: nothing to step back";

    say();
    host.RunFor(engine, 0.5);
    Press("NavigationBar/Music");
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOnSprite);
    EXPECT_EQ(Player("BgMusic").Volume(), 0.2f);
    EXPECT_FLOAT_EQ(heard(), stepped) << "unmuted during the word";
    Open("Colors");
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOnSprite) << "the next screen's button sees the music on";
    EXPECT_FLOAT_EQ(heard(), stepped);
    host.RunFor(engine, 0.5 + kMusicReturnSeconds + 0.02);
    EXPECT_EQ(heard(), 0.2f);
    EXPECT_EQ(SoundsOf("BgMusic").size(), 0u) << "the loop was never started again";
    EXPECT_TRUE(Player("BgMusic").IsPlaying());
}

// Only exactly 0 and exactly 0.2 mean something; any other volume leaves the button inert.
TEST_F(Navigation, MusicButtonIsInertAtAnyOtherVolume) {
    Start();
    // Set before the screen opens, because the button takes its Volume from the player as its
    // screen starts; the check on 0.5 below relies on that.
    Player("BgMusic").SetVolume(0.5f);
    Open("Alphabets");
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOnSprite) << "the layout's picture stays";
    EXPECT_EQ(MusicButton("NavigationBar/Music").Volume, 0.5f);
    Press("NavigationBar/Music");
    EXPECT_EQ(Player("BgMusic").Volume(), 0.5f);
    EXPECT_EQ(MusicPicture("NavigationBar/Music"), musicOnSprite);
}

TEST_F(Navigation, MenuOperationsClickThenLoadTheirScreens) {
    struct Case {
        const char* operation;
        const char* screen;
    } cases[] = {{"GotoHOme", "InitialisingScene"},
                 {"LoadNUmbersMenu", "Numbers_Menu"},
                 {"LoadNUmbers", "Numbers"},
                 {"LoadCounting", "Numbers_Counting"}};
    Start();
    for (auto c : cases) {
        // Opened anew each round, since the round before may have left for another screen, and
        // with it the bar and the button added to it.
        Open("Alphabets");
        SceneObject& bar = *engine.FindPath("NavigationBar");
        Bind(bar.AddChild(c.operation), bar, "MenuController", c.operation);
        // Drops what opening the screen recorded, so the counts and the first sound below belong
        // to this press alone.
        host.ClearEvents();
        Press(std::string("NavigationBar/") + c.operation);
        EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"}) << c.operation;
        host.RunFor(engine, kLongestClickWait + 0.05);
        // Screens without a layout here write a fault and the current screen stays.
        auto loaded = host.EventsOf("screen");
        auto faults = host.EventsOf("fault");
        // Exactly one outcome, a screen or a fault; two would mean the load ran twice, none that
        // it never ran within the wait.
        ASSERT_EQ(loaded.size() + faults.size(), 1u) << c.operation;
        if (!loaded.empty()) EXPECT_EQ(loaded[0].name, c.screen);
        else EXPECT_NE(faults[0].text.find(c.screen), std::string::npos);
        // Both outcomes carry a frame number, so the wait is checked even for screens that cannot
        // load. At 60 frames a second 0.3 s is 18 frames: a click in frame 100 allows the change
        // from frame 118 on.
        const long change = (loaded.empty() ? faults : loaded)[0].frame;
        EXPECT_GE(change - host.EventsOf("sound").at(0).frame, 18)
            << c.operation << ": the 0.3 s click is over before the screen changes";
    }
}

// While a screen is on its way the navigation takes no other press; a screen that does not come
// gives the buttons back.
TEST_F(Navigation, APressWhileAScreenIsOnItsWayIsNotTaken) {
    Start();
    Open("Alphabets");
    SceneObject& bar = *engine.FindPath("NavigationBar");
    Bind(bar.AddChild("Lesson"), bar, "MenuController", "LoadNUmbers");  // no such screen here
    host.ClearEvents();
    Press("NavigationBar/Lesson");
    // Two frames are far fewer than the click lasts, so the second press falls while the first
    // load is still waiting.
    host.Steps(engine, 2);
    Press("NavigationBar/Home");
    host.RunFor(engine, kLongestClickWait + 0.05);
    EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"}) << "the second press is not taken";
    EXPECT_TRUE(host.EventsOf("screen").empty());
    // The single fault is the failed load of the first press; had Home been taken as well, a
    // screen event would show above.
    ASSERT_EQ(host.EventsOf("fault").size(), 1u);
    EXPECT_EQ(engine.ActiveScreenName(), "Alphabets");

    // The same button that was ignored a moment ago now works, which shows that the failed load
    // released the navigation.
    Press("NavigationBar/Home");
    host.RunFor(engine, kLongestClickWait + 0.05);
    EXPECT_EQ(engine.ActiveScreenName(), "InitialisingScene");
}

TEST_F(Navigation, CloseAppClicksAndQuitsAtOnce) {
    Start();
    Open("Alphabets");
    SceneObject& bar = *engine.FindPath("NavigationBar");
    Bind(bar.AddChild("Quit"), bar, "MenuController", "CloseApp");
    host.ClearEvents();
    Press("NavigationBar/Quit");
    auto events = host.Events();
    // Just the click and the quit, with no screen change between them.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "sound");
    EXPECT_EQ(events[1].kind, "quit");
    // Quitting does not wait for the click to end, unlike the screen loads, which hold back for
    // it.
    EXPECT_EQ(events[0].frame, events[1].frame);
}

TEST_F(Navigation, ReviewTwiceOpensTheStoreTwiceAndLaterClosesThePopup) {
    Start();
    // Queued as input, so the popup opens during the next step and can be checked only after it.
    engine.QueueInput([this] { Home().EnableRateUs(); });
    host.Step(engine);
    ASSERT_TRUE(engine.FindPath("RateUs_canvas")->ActiveSelf());
    Press("RateUs_canvas/Panel/Rate");
    Press("RateUs_canvas/Panel/Rate");
    auto urls = host.EventsOf("url");
    // Rating neither closes the popup nor uses up the button: each press opens the address again.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1].address, "https://store.example/app");
    EXPECT_TRUE(engine.FindPath("RateUs_canvas")->ActiveSelf());
    Press("RateUs_canvas/Panel/Later");
    EXPECT_FALSE(engine.FindPath("RateUs_canvas")->ActiveSelf());
    Press("RateUs_canvas/Panel/Later");  // already hidden: nothing happens
    EXPECT_TRUE(engine.Log().Faults().empty());
}

// The store page is offered only when the app has an address for it (none by default).
TEST_F(Navigation, RateNowShowsOnlyWithAStoreAddress) {
    // Undoes the fixture's address before the home screen starts.
    MenuController::StoreAddress.clear();
    Start();
    Home().EnableRateUs();
    EXPECT_FALSE(engine.FindPath("RateUs_canvas/Panel/Rate")->ActiveSelf());
    EXPECT_TRUE(engine.FindPath("RateUs_canvas/Panel/Later")->ActiveSelf());

    MenuController::StoreAddress = "https://store.example/app";
    // Loads the home screen afresh, so Home() has to be called again to reach the new screen's
    // script.
    Open("InitialisingScene");
    Home().EnableRateUs();
    EXPECT_TRUE(engine.FindPath("RateUs_canvas/Panel/Rate")->ActiveSelf());
}

// The address is a setting; anything that is not a plain https address is refused with a fault line.
TEST_F(Navigation, ReviewRefusesAddressesThatAreNotHttps) {
    Start();
    // Each entry breaks the rule in its own way: empty, plain http, another scheme, no host, a
    // path without a host, a space, a scheme in capitals, and a script.
    for (const char* address : {"", "http://store.example/app", "market://details?id=x", "https://",
                                "https:///path", "https://store.example/a b", "HTTPS://store.example",
                                "javascript:alert(1)"}) {
        MenuController::StoreAddress = address;
        Press("RateUs_canvas/Panel/Rate");
    }
    EXPECT_TRUE(host.EventsOf("url").empty());
    auto faults = host.EventsOf("fault");
    // One fault for each of the eight addresses, in list order, so index 1 below is the plain http
    // one.
    ASSERT_EQ(faults.size(), 8u);
    EXPECT_EQ(faults[1].text, "MenuController.SubmitReview on \"Controller\": the store address "
                                 "\"http://store.example/app\" is not an https address");
}

}  // namespace
}  // namespace sprout::testing
