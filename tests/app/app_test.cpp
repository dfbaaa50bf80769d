// The sprout program on a fixture pack: replays and their exit statuses, the check, and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "FixturePack.h"
#include "app/App.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/ClickThenLoad.h"
#include "shell/MenuController.h"
#include "tests/support/Replays.h"

namespace sprout {
namespace {

using testing::FixturePack;

// The smallest home screen the tests need. Its speaker plays on start, so a run that gets through
// its first frame records two events: the screen, then the sound.
const char* kHomeLayout = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "test/sky"}]},
  {"name": "Speaker", "components": [{"type": "SoundPlayer", "clip": "test/hello", "playOnStart": true}]}
]})";

// Each test gets its own pack. The sky and the clip are the first of their kind, so their files
// are 0.png and 0.wav, the names the check tests damage. `errors` gathers the output of every run
// in a test, so a test that runs the program again clears it where older messages could mislead.
struct AppTest : ::testing::Test {
    AppTest() {
        pack.AddSprite("test/sky", {0.5f, 0.7f, 1, 1}, 300, 200);
        pack.AddClip("test/hello", 0.5f);
        pack.WritePack({{"InitialisingScene", kHomeLayout}});
    }
    std::string PathOf(const std::string& file) const { return (pack.Folder() / file).string(); }
    // Runs a replay of `script`; returns the exit status.
    int Replay(const std::string& script, std::vector<std::string> extra = {}) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the program reads it.
        std::ofstream(PathOf("script.txt")) << script;
        std::vector<std::string> args{"--headless",         "--assets", pack.Folder().string(), "--script",
                                      PathOf("script.txt"), "--events", PathOf("events.jsonl")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunApp(ParseOptions(args), errors);
    }
    std::vector<HostEvent> Events() const { return test::ReadEvents(PathOf("events.jsonl")); }

    FixturePack pack;
    std::ostringstream errors;
};

TEST_F(AppTest, AReplayStartsOnTheHomeScreenAndRecordsWhatHappens) {
    EXPECT_EQ(Replay("frames 3\nscreenshot home.png\nquit\n", {"--screenshots", PathOf("shots"), "--fps", "30"}), 0);
    EXPECT_EQ(errors.str(), "");
    auto events = Events();
    // Three frames still give only two events: the clip starts once, and the screenshot is not
    // recorded as one.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "screen");
    EXPECT_EQ(events[0].name, "InitialisingScene");
    EXPECT_EQ(events[1].kind, "sound");
    EXPECT_EQ(events[1].player, "Speaker");
    // The script gives a bare file name; it lands in the folder passed with --screenshots, which
    // the test does not create itself.
    EXPECT_TRUE(std::filesystem::exists(pack.Folder() / "shots" / "home.png"));
}

TEST_F(AppTest, ABadScriptExitsWithStatusTwoAndItsLine) {
    // The fault is on the second line, yet the valid first line must not run either: the whole
    // script is parsed before the first frame.
    EXPECT_EQ(Replay("frames 1\nwait a while\n"), 2);
    EXPECT_EQ(errors.str(), PathOf("script.txt") + ":2: \"a\" is not a number (wait SECONDS)\n");
    EXPECT_TRUE(Events().empty());  // nothing ran

    errors.str("");
    // This script parses, since a path can only be looked up while the screen is running. The
    // replay therefore stops at the tap, and the five frames after it are not reached.
    EXPECT_EQ(Replay("frames 2\ntap Nowhere/At/All\nframes 5\n"), 2);
    EXPECT_NE(errors.str().find("script.txt:2: no object at \"Nowhere/At/All\""), std::string::npos);
    EXPECT_EQ(Events().size(), 2u);  // the two frames before it were recorded
}

TEST_F(AppTest, AMissingPackOrScreenSaysWhat) {
    // The script is not there either, so the message has to show that the pack was the problem
    // reported.
    std::vector<std::string> args{"--headless", "--assets", PathOf("nowhere"), "--script",
                                  PathOf("s"),  "--events", PathOf("e")};
    EXPECT_EQ(RunApp(ParseOptions(args), errors), 1);
    EXPECT_NE(errors.str().find("pack.json"), std::string::npos);

    // A screen without a layout is refused before anything runs.
    EXPECT_EQ(Replay("frames 1\n", {"--screen", "Missing"}), 2);
    EXPECT_NE(errors.str().find("no screen \"Missing\""), std::string::npos) << errors.str();
}

// The named screen opens on the second frame, after the home screen has had its first one.
TEST_F(AppTest, AnotherStartingScreenOpensFromTheHomeScreen) {
    // Writing the pack again replaces pack.json and adds the second layout beside the first.
    // "Other" has no speaker, so the one sound event can only come from the home screen.
    pack.WritePack({{"InitialisingScene", kHomeLayout}, {"Other", R"({"objects": [{"name": "Main Camera",
        "components": [{"type": "Camera", "orthographicSize": 5}]}]})"}});
    EXPECT_EQ(Replay("frames 3\n", {"--screen", "Other"}), 0) << errors.str();
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "InitialisingScene");
    EXPECT_EQ(events[1].kind, "sound") << "the home screen ran its first frame";
    EXPECT_EQ(events[2].name, "Other");
    // Frames count from 0, so 1 is the second frame.
    EXPECT_EQ(events[2].frame, 1);
}

TEST_F(AppTest, TheCheckFindsMissingFilesAndBrokenLayouts) {
    // The untouched pack passes first, which ties the failures below to the damage done here.
    EXPECT_EQ(RunApp(ParseOptions({"--check", "--assets", pack.Folder().string()}), errors), 0) << errors.str();

    std::filesystem::remove(pack.Folder() / "0.wav");  // the clip's file
    // The clip is still listed, because WritePack writes the records in memory and does not create
    // media files again.
    pack.WritePack({{"InitialisingScene", kHomeLayout},
                    {"Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nothing"}]}]})"}});
    EXPECT_EQ(RunApp(ParseOptions({"--check", "--assets", pack.Folder().string()}), errors), 1);
    // Both faults are expected from one run: the check goes on after the first problem it finds.
    EXPECT_NE(errors.str().find("the clip \"test/hello\": " + PathOf("0.wav") + " cannot be read"), std::string::npos)
        << errors.str();
    EXPECT_NE(errors.str().find("Broken.json"), std::string::npos);
}

// Each picture and sound is read as far as its header and its end, and a bad one is named.
TEST_F(AppTest, TheCheckReadsEveryPictureAndSound) {
    struct Case {
        std::string file;
        std::function<void(std::string&)> spoil;
        std::string expected;
    };
    // A PNG keeps its width in bytes 16 to 19, high byte first. 300 is 1 * 256 + 44, so setting
    // the last byte to 99 gives 256 + 99 = 355. The closing IEND chunk takes 12 bytes, so dropping
    // 20 removes it and cuts into the chunk before it. The GIF letters in front push the PNG
    // signature away from the start, and the empty file covers a picture with no signature to
    // read.
    const Case cases[] = {
        {"0.png", [](std::string& bytes) { bytes[19] = 99; }, "sprite \"test/sky\": {file} is 355x200 pixels, the pack says 300x200"},
        {"0.png", [](std::string& bytes) { bytes.resize(bytes.size() - 20); }, "{file} is cut short"},
        {"0.png", [](std::string& bytes) { bytes = "GIF89a" + bytes; }, "{file} is not a PNG picture"},
        {"0.png", [](std::string& bytes) { bytes.clear(); }, "{file} is not a PNG picture"},
        {"0.wav", [](std::string& bytes) { bytes = "not a sound"; }, "clip \"test/hello\": {file} is neither an Ogg Vorbis"},
        {"text.otf", [](std::string& bytes) { bytes[0] = 'x'; }, "{file} is not an OpenType or TrueType font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string good;
        {
            // The inner block closes the file before it is opened again for writing.
            std::ifstream in(PathOf(c.file), std::ios::binary);
            good.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::string bad = good;
        c.spoil(bad);
        std::ofstream(PathOf(c.file), std::ios::binary) << bad;
        errors.str("");
        EXPECT_EQ(RunApp(ParseOptions({"--check", "--assets", pack.Folder().string()}), errors), 1);
        std::string expected = c.expected;
        // The folder's name is random, so the path can be filled in only now; 6 is the length of
        // "{file}".
        expected.replace(expected.find("{file}"), 6, PathOf(c.file));
        EXPECT_NE(errors.str().find(expected), std::string::npos) << errors.str();
        // Puts the good bytes back, so that each case has one fault and cannot pass on the message
        // of an earlier one.
        std::ofstream(PathOf(c.file), std::ios::binary) << good;
    }
    // A last pass over the restored files proves that nothing but the spoiling made the cases
    // fail.
    errors.str("");
    EXPECT_EQ(RunApp(ParseOptions({"--check", "--assets", pack.Folder().string()}), errors), 0) << errors.str();
}

// An SVG picture is read whole: a broken one is named with its file and line, a wrong size too.
TEST_F(AppTest, TheCheckNamesTheLineOfABrokenSvgPicture) {
    const std::string good = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                             "\n<rect width=\"40\" height=\"20\" fill=\"red\"/>\n</svg>\n";
    struct Case {
        std::string document;
        int listedWidth;
        std::string expected;
    };
    const Case cases[] = {
        {good, 40, ""},
        {good, 41, "{file} is 40x20 pixels, the pack says 41x20"},
        {"<svg viewBox=\"0 0 40 20\">\n<rect width=\"40\n</svg>", 40, "{file}:2: the SVG has an attribute value that is not closed"},
        {"\n\n<svg width=\"40\" height=\"20\"></svg>", 40, "{file}:3: the SVG has no viewBox on its <svg> element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // A new pack for each case, since sprites can be added to a pack but not taken out. The
        // sky and the clip are added too because the home layout names them; without them the good
        // document could not pass.
        testing::FixturePack vectors;
        // The reference is still good after the next sprite is added, as a deque does not move its
        // elements when it grows at the end.
        const Sprite& sprite = vectors.AddVectorSprite("test/vector", c.document, c.listedWidth, 20);
        vectors.AddSprite("test/sky", {0.5f, 0.7f, 1, 1}, 300, 200);
        vectors.AddClip("test/hello", 0.1f);
        vectors.WritePack({{"InitialisingScene", kHomeLayout}});
        errors.str("");
        const int status = RunApp(ParseOptions({"--check", "--assets", vectors.Folder().string()}), errors);
        // An empty expectation marks the document that must pass.
        if (c.expected.empty()) {
            EXPECT_EQ(status, 0) << errors.str();
            continue;
        }
        EXPECT_EQ(status, 1);
        std::string expected = c.expected;
        expected.replace(expected.find("{file}"), 6, (vectors.Folder() / sprite.file).string());
        EXPECT_NE(errors.str().find("the sprite \"test/vector\": " + expected), std::string::npos) << errors.str();
    }
}

// Neither screen has a MenuController here, so this covers going home without a button to press or
// a click to wait for.
TEST(BackKey, GoesHomeFromAnyOtherScreenAndDoesNothingAtHome) {
    HeadlessHost host;
    Engine engine(host);
    for (const char* name : {kHomeScreen, "Other"})
        engine.AddScreen(name, [](SceneObject& root) { root.AddChild("Main Camera").AddComponent<Camera>(); });
    engine.LoadScreen("Other");
    host.Step(engine);
    GoBackHome(engine);
    host.Steps(engine, 2);
    EXPECT_EQ(engine.ActiveScreenName(), kHomeScreen);
    // Drops the screen events of the way home, so that any left at the end come from the presses
    // made at home.
    host.ClearEvents();
    // Two presses in a row must both come to nothing: even loading the home screen over itself
    // would record a screen event.
    GoBackHome(engine);
    GoBackHome(engine);
    host.Steps(engine, 2);
    EXPECT_TRUE(host.EventsOf("screen").empty());
}

TEST(BackKey, GoesHomeTheWayTheHomeButtonDoesWithItsClick) {
    HeadlessHost host;
    Engine engine(host);
    SoundClip click{"sfx/click", "click", "click.wav", 0.2f};
    engine.AddScreen(kHomeScreen, [](SceneObject&) {});
    engine.AddScreen("Numbers_Menu", [&](SceneObject& root) {
        // The click has to come out of this object's player, which the test checks by name below.
        root.AddChild("AudioObject").AddComponent<SoundPlayer>();
        root.AddChild("Menu").AddComponent<MenuController>().ClickSound = &click;
    });
    engine.LoadScreen("Numbers_Menu");
    host.Step(engine);
    GoBackHome(engine);
    // The click lasts 0.2 seconds and the screen loads at the start of a later frame; the extra
    // 0.05 seconds leave room for that frame after the longest wait.
    host.RunFor(engine, kLongestClickWait + 0.05);  // the click, then the screen
    auto sounds = host.EventsOf("sound");
    // Exactly one sound: the back key must not add a click of its own to the menu's.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].player, "AudioObject");
    EXPECT_EQ(sounds[0].clip, "click");
    EXPECT_EQ(engine.ActiveScreenName(), kHomeScreen);
}

TEST(BrowserHome, TheRateUsPopupHasNoQuitButtonOnTheHomeScreenAlone) {
    HeadlessHost host;
    Engine engine(host);
    // Both screens are built by the same function, so a difference between their popups can only
    // come from WithoutQuitButton.
    auto popup = [](SceneObject& root) {
        SceneObject& panel = root.AddChild("Canvas").AddChild("RateUs_canvas").AddChild("Panel");
        for (const char* name : {"Rate", "Later", "Quit"}) panel.AddChild(name);
    };
    ScreenFinder finder = [&](const std::string& name) -> std::optional<ScreenBuilder> {
        if (name == kHomeScreen || name == "Other") return ScreenBuilder(popup);
        return std::nullopt;
    };
    engine.SetScreenFinder(WithoutQuitButton(finder));
    const std::string panel = "Canvas/RateUs_canvas/Panel/";
    engine.LoadScreen(kHomeScreen);
    host.Step(engine);
    // The button is still found by its path: it is switched off, not removed.
    EXPECT_FALSE(engine.FindPath(panel + "Quit")->ActiveSelf());
    EXPECT_TRUE(engine.FindPath(panel + "Later")->ActiveSelf());
    engine.LoadScreen("Other");
    host.Step(engine);
    EXPECT_TRUE(engine.FindPath(panel + "Quit")->ActiveSelf());
    // A name the inner finder does not know must still give no screen, not a wrapped builder
    // around nothing.
    EXPECT_FALSE(WithoutQuitButton(finder)("Missing"));
}

// The desktop entry is installed under the name the window carries, names it as its window class,
// and offers the full-screen start for kiosk use.
TEST(DesktopEntry, MatchesTheWindowAndOffersAKioskStart) {
    const std::string file = std::string(kAppId) + ".desktop";
    std::ifstream in(SPROUT_SOURCE_DIR "/packaging/" + file);
    ASSERT_TRUE(in) << file;
    std::stringstream entry;
    entry << in.rdbuf();
    // The line breaks on both sides make the whole line match, so a longer value or a key that
    // merely ends the same way does not count.
    EXPECT_NE(entry.str().find("\nStartupWMClass=" + std::string(kAppId) + "\n"), std::string::npos);
    EXPECT_NE(entry.str().find("\nIcon=" + std::string(kAppId) + "\n"), std::string::npos);
    const size_t kiosk = entry.str().find("[Desktop Action Kiosk]");
    ASSERT_NE(kiosk, std::string::npos);
    EXPECT_NE(entry.str().find("\nActions=Kiosk;"), std::string::npos);
    // The search starts at the kiosk heading, so an Exec line of the main entry further up cannot
    // satisfy it.
    EXPECT_NE(entry.str().find("\nExec=sprout --fullscreen\n", kiosk), std::string::npos);
}

}  // namespace
}  // namespace sprout
