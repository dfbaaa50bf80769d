// Replays of a fixture screen through the real hit testing: what the events record, what the dump
// shows, and what a screenshot looks like; and how a replay stops.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "FixturePack.h"
#include "app/Replay.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {
namespace {

using nlohmann::json;
using testing::FixturePack;

// Bound to the fixture's buttons: logs the press and speaks.
class Recorder : public Behaviour {
    SPROUT_COMPONENT(Recorder)
public:
    // Set by Build; Record plays through it, so it must be bound before a button is pressed.
    ComponentRef<SoundPlayer> speaker;
    // The argument is the object AddButton stored in the button's call, so one Record serves all
    // the buttons and the log tells which was pressed. Each press gives one log line and one
    // sound.
    void Record(ObjectRef button) {
        Log("pressed " + button->Name());
        speaker->Play();
    }
    // Ends the run from inside the app, as opposed to a script's own quit step.
    void QuitApp() { GetEngine().GetHost().Quit(); }
};
// AddButton looks operations up by these names, so a renamed one must change there and in the
// tests too.
SPROUT_REGISTER(Recorder) { type.Operation("Record", &Recorder::Record).Operation("QuitApp", &Recorder::QuitApp); }

// On a world picture with a tap box: logs the tap.
class TapLogger : public Behaviour {
    SPROUT_COMPONENT(TapLogger)
public:
    void OnTap() override { Log("tapped " + Object().Name()); }
};
SPROUT_REGISTER(TapLogger) {}

// A small app whose single screen is built in code. Members are made in the order they are
// declared: the host must come before the engine that takes it, and the pack comes first, so it
// outlives the engine whose objects point at its sprites and clip.
struct ReplayTest : ::testing::Test {
    // The sprites and the clip are added before the screen is loaded because Build uses them. A
    // test may still change playOperation after this constructor, which relies on Build running
    // only once the replay has begun.
    ReplayTest() {
        red = &pack.AddSprite("test/red", {1, 0, 0, 1});
        blue = &pack.AddSprite("test/blue", {0, 0, 1, 1});
        green = &pack.AddSprite("test/green", {0, 1, 0, 1});
        hello = &pack.AddClip("test/hello", 0.5f);
        engine.AddScreen("Fixture", [this](SceneObject& root) { Build(root); });
        engine.LoadScreen("Fixture");
    }

    // Offsets count from the parent's centre unless the caller moves the anchors, with y upwards:
    // {-400, 250} on the canvas puts the centre at pixel (640 - 400, 400 - 250) = (240, 150).
    SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 size, Vec2 offset, const Sprite* sprite) {
        SceneObject& o = parent.AddChild(name);
        auto& rect = o.AddComponent<RectTransform>();
        rect.size = size;
        rect.offset = offset;
        o.AddComponent<Image>().sprite = sprite;
        return o;
    }
    // Needs `controller` to be set already, since the call is bound to that object. The element's
    // own reference goes along as the argument that Record receives.
    Button& AddButton(SceneObject& o, const char* operation = "Record") {
        auto& button = o.AddComponent<Button>();
        const TypeInfo* type = TypeRegistry::Global().Find("Recorder");
        button.onPress.push_back({controller, "Recorder", type->FindOperation(operation), {o.Ref(), 0}});
        return button;
    }

    // A 1280x800 screen whose canvas has one canvas unit per pixel, its centre at pixel (640, 400).
    void Build(SceneObject& root) {
        // Half the height of the view in world units: 10 units over 800 pixels make 80 pixels a
        // unit.
        root.AddChild("Camera").AddComponent<Camera>().orthographicSize = 5;
        SceneObject& speaker = root.AddChild("Speaker");
        speaker.AddComponent<SoundPlayer>().clip = hello;
        SceneObject& controllerObject = root.AddChild("Controller");
        // Taken before any button is added, as AddButton copies it into each call.
        controller = controllerObject.Ref();
        controllerObject.AddComponent<Recorder>().speaker = speaker.GetComponent<SoundPlayer>();

        SceneObject& canvas = root.AddChild("Canvas");
        canvas.AddComponent<Canvas>().referenceHeight = 800;
        AddButton(Element(canvas, "Play", {200, 100}, {-400, 250}, red), playOperation);
        AddButton(Element(canvas, "Locked", {200, 100}, {-100, 250}, red)).enabled = false;
        AddButton(Element(canvas, "Under", {200, 100}, {200, 250}, red));
        // Added after Under with the same size and offset, so it lies on top and takes the taps
        // meant for Under.
        Element(canvas, "Cover", {200, 100}, {200, 250}, blue);

        // A view as wide as the screen over content twice as wide, starting at its left edge.
        SceneObject& scroll = Element(canvas, "Scroll", {1280, 200}, {0, -100}, green);
        SceneObject& content = Element(scroll, "Content", {2560, 200}, {}, green);
        auto& contentRect = *content.GetComponent<RectTransform>();
        // Anchor and pivot on the left edge make the content start flush with the view, leaving
        // 2560 - 1280 = 1280 units to scroll.
        contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0, 0.5f};
        SceneObject& item = Element(content, "Item", {200, 150}, {}, red);
        auto& itemRect = *item.GetComponent<RectTransform>();
        itemRect.anchorMin = itemRect.anchorMax = {0, 0.5f};
        // Counted from the content's left edge, so before any scrolling the item's centre is at
        // pixel (300, 500), where the drag in the first test starts.
        itemRect.offset = {300, 0};
        AddButton(item);
        SceneObject& bar = Element(canvas, "Bar", {1280, 20}, {0, -300}, blue);
        auto& view = scroll.AddComponent<ScrollView>();
        auto& scrollbar = bar.AddComponent<ScrollBar>();
        // View and bar are linked both ways: the view knows its content and bar, and the bar knows
        // its view.
        view.content = content.Ref();
        view.scrollbar = &scrollbar;
        scrollbar.view = &view;

        SceneObject& ball = root.AddChild("Ball");
        // Four units below the middle is pixel y = 400 + 4 * 80 = 720. The bar covers y from 690
        // to 710, so a tap on the ball's centre misses it.
        ball.SetLocalPosition({0, -4, 0});
        ball.AddComponent<SpriteRenderer>().sprite = blue;
        ball.AddComponent<TapBox>().size = {1, 1};
        ball.AddComponent<TapLogger>();
    }

    // Runs a script; the events come out in `events`.
    void Run(const std::string& script) {
        // A script error, whether from parsing or from a step, passes through to the test. Host
        // and engine belong to the fixture, so their state can be checked afterwards.
        std::istringstream in(script);
        Replay replay(engine, host, {"s.txt", pack.Folder().string(), pack.Files(), pack.Folder().string(), nullptr}, events);
        replay.Run(ParseScript(in, "s.txt"));
    }
    // Each line of the stream must be one whole JSON object; a malformed line throws and fails the
    // test.
    std::vector<json> Events() const {
        std::vector<json> out;
        std::istringstream in(events.str());
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        for (const auto& e : Events())
            if (e["event"] == "log") out.push_back(e["text"]);
        return out;
    }

    FixturePack pack;
    const Sprite *red, *blue, *green;
    const SoundClip* hello;
    const char* playOperation = "Record";
    ObjectRef controller;
    HeadlessHost host;
    Engine engine{host};
    std::ostringstream events;
};

TEST_F(ReplayTest, TapsGoThroughHitTestingAndEventsDumpAndScreenshotRecordTheRun) {
    const std::string dumpFile = (pack.Folder() / "scene.json").string();
    // The steps build on each other: the drag scrolls the content by 200 pixels, and the later tap
    // on Item must find it at its new place. The last line checks that nothing runs after quit.
    Run("frames 1\n"
        "tap Canvas/Play\n"
        "tap Canvas/Locked              # a disabled button takes the tap and ignores it\n"
        "tap Canvas/Under               # covered: the cover gets the tap\n"
        "drag 300 500 100 500 0.5       # starts on the item, moves the view, presses nothing\n"
        "tap Canvas/Scroll/Content/Item # found where the drag left it\n"
        "tap Ball\n"
        "wait 0.25\n"
        "dump scene.json\n"
        "screenshot shot.png\n"
        "quit\n"
        "frames 5\n");

    // Locked and Under leave no entry, and Item has just one, from its tap and not from the drag
    // that began on it.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"pressed Play", "pressed Item", "tapped Ball"}));
    std::vector<json> all = Events();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), (json{{"event", "screen"}, {"name", "Fixture"}, {"frame", 0}, {"t", 0.0}}));
    int sounds = 0;
    for (const auto& e : all) {
        if (e["event"] != "sound") continue;
        ++sounds;
        EXPECT_EQ(e["player"], "Speaker");
        EXPECT_EQ(e["clip"], "hello");
        EXPECT_EQ(e["id"], "test/hello");
    }
    // Play and Item each speak once; the ball only logs.
    EXPECT_EQ(sounds, 2);
    // Frames are numbered from 0, so the 53 frames run end at number 52.
    EXPECT_EQ(host.Frame(), 52);  // 1 + 3 taps + a drag of 32 frames + 2 taps + 15; nothing after quit

    std::ifstream dumpIn(dumpFile);
    json dump = json::parse(dumpIn);
    EXPECT_EQ(dump["frame"], 52);
    EXPECT_DOUBLE_EQ(dump["t"].get<double>(), 52.0 / 60);
    EXPECT_EQ(dump["screen"], "Fixture");
    EXPECT_EQ(dump["camera"]["size"], 5.0);
    EXPECT_EQ(dump["screenSize"], json::array({1280, 800}));
    std::map<std::string, json> byPath;
    for (const auto& o : dump["objects"]) byPath[o["path"]] = o;
    // Checked first because operator[] would quietly add an empty entry for a path that is
    // missing.
    ASSERT_TRUE(byPath.count("Canvas/Scroll/Content/Item"));
    const json& item = byPath["Canvas/Scroll/Content/Item"];
    EXPECT_EQ(item["components"], json::array({"RectTransform", "Image", "Button"}));
    EXPECT_EQ(item["button"], (json{{"enabled", true}, {"calls", {"Recorder.Record"}}}));
    EXPECT_EQ(item["image"]["sprite"], "red");
    EXPECT_EQ(item["image"]["id"], "test/red");
    EXPECT_EQ(byPath["Canvas/Locked"]["button"]["enabled"], false);
    // The drag moved the view 200 of the 1280 pixels it can scroll, about 0.156; the tolerance
    // allows for some 13 pixels.
    EXPECT_NEAR(byPath["Canvas/Bar"]["scrollbar"]["value"].get<double>(), 200.0 / 1280, 0.01);
    EXPECT_EQ(byPath["Speaker"]["sound"]["clip"], "hello");
    EXPECT_EQ(byPath["Ball"]["tapbox"], json::array({1.0, 1.0}));
    EXPECT_EQ(byPath["Ball"]["position"], json::array({0.0, -4.0, 0.0}));
    EXPECT_EQ(byPath["Ball"]["active"], true);

    SDL_Surface* shot = IMG_Load((pack.Folder() / "shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    // The loop below reads whole 32-bit pixels, so the loaded picture is first brought to a known
    // format.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<Uint32> colours;
    for (int y = 0; y < argb->h; y += 7)
        for (int x = 0; x < argb->w; x += 7)
            colours.insert(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x]);
    EXPECT_EQ(argb->w, 1280);
    // At least four, since blended edges may add more colours.
    EXPECT_GE(colours.size(), 4u);  // background, red, blue, green
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
}

// The path is looked up when its step runs, so the two frames before it are played and their
// events written.
TEST_F(ReplayTest, AnUnknownPathStopsTheReplayAtItsLineWithTheEventsSoFar) {
    try {
        Run("frames 2\n\ntap Canvas/Nowhere\nframes 10\n");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_STREQ(e.what(), "s.txt:3: no object at \"Canvas/Nowhere\"");
    }
    // The second frame has number 1; the ten frames after the bad step never ran.
    EXPECT_EQ(host.Frame(), 1);
    EXPECT_EQ(Events().front()["event"], "screen");
}

TEST_F(ReplayTest, AResizedScreenFitsItsCanvasAgain) {
    const std::string dumpFile = (pack.Folder() / "resized.json").string();
    // The Play button's centre, 5 world units left of and 3.125 above the middle, moves from pixel
    // (240, 150) to (128, 144) when the screen shrinks to 1024x768.
    Run("frames 1\nresize 1024 768\nframes 1\ntap-at 240 150\ntap-at 128 144\ndump resized.json\n");
    // After the resize a canvas unit is 768 / 800 = 0.96 pixels, so Play covers x from 32 to 224.
    // The tap at x = 240 now misses it and the one at 128 hits, which gives a single press. With
    // the old layout, where Play began at x = 140, it would be the other way round.
    EXPECT_EQ(Logged(), std::vector<std::string>{"pressed Play"});
    std::ifstream in(dumpFile);
    EXPECT_EQ(json::parse(in)["screenSize"], json::array({1024, 768}));
}

TEST_F(ReplayTest, TheAppQuittingEndsTheReplay) {
    // Must be set before Run, while the screen is not yet built.
    playOperation = "QuitApp";
    Run("frames 1\ntap Canvas/Play\nframes 10\nscreenshot never.png\n");
    // The tap's own frame is the last: the ten frames and the screenshot after it are dropped.
    EXPECT_EQ(host.Frame(), 1);
    EXPECT_EQ(Events().back()["event"], "quit");
    EXPECT_FALSE(std::filesystem::exists(pack.Folder() / "never.png"));
}

// A long replay holds none of its events: each is written when it happens, and the host keeps none.
TEST_F(ReplayTest, EventsAreWrittenAsTheyHappenAndNotKept) {
    Run("frames 1\ntap Canvas/Play\ntap Canvas/Play\nframes 100\n");
    EXPECT_GE(Events().size(), 2u);  // the two taps at least
    // The replay has taken the events out of the host, so its list does not grow with the length
    // of a run.
    EXPECT_TRUE(host.Events().empty());
}

}  // namespace
}  // namespace sprout
