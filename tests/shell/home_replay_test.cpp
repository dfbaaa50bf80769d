// A headless replay of the real app on the real pack and layouts: scroll the categories, open one,
// come back, mute, and open the parents' gate; then, replayed to the same point, answer it and rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/App.h"
#include "app/Options.h"
#include "shell/ParentsGate.h"
#include "tests/shell/GateCode.h"
#include "tests/support/BuiltPack.h"
#include "tests/support/Replays.h"

namespace sprout {
namespace {

namespace fs = std::filesystem;


// The road up to the open gate, at 1280x800 (the parents' button is at the top-left corner).
const char* kToTheGate = R"(wait 3
drag 900 400 300 400 0.4
wait 0.5
dump scrolled.json
tap Canvas/Categories/Content/Numbers
wait 1.5
tap Canvas/NavigationBar/Music
tap Canvas/NavigationBar/Home
wait 3
tap Canvas/Parents
wait 1
dump tapped.json
drag 104 57 104 57 2.2
wait 0.1
dump gate.json
)";

class HomeReplay : public ::testing::Test {
protected:
    void SetUp() override {
        ParentsGate::ShutUntil = 0;  // a new run of the app
        ParentsGate::WrongAnswers = 0;
        if (!fs::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
        // The built pack with the layouts of the source tree, so the replay sees the current layouts.
        dir = fs::temp_directory_path() / ("sprout-home-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "pack");
        for (const auto& entry : fs::directory_iterator(kBuiltPack)) {
            fs::path name = entry.path().filename();
            if (name != "layouts") fs::create_symlink(entry.path(), dir / "pack" / name);
        }
        fs::create_directory_symlink(kSourceLayouts, dir / "pack" / "layouts");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Runs `script`, its dumps going to the scratch folder; returns the exit status.
    int Replay(const std::string& script, const std::vector<std::string>& options = {}) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args{"--headless", "--assets", (dir / "pack").string(), "--script",
                                      (dir / "script.txt").string(), "--events", (dir / "events.jsonl").string(),
                                      "--out", dir.string()};
        args.insert(args.end(), options.begin(), options.end());
        return RunApp(ParseOptions(args), errors);
    }
    std::vector<HostEvent> Events(const std::string& kind) const {
        std::vector<HostEvent> out;
        for (const auto& event : test::ReadEvents(dir / "events.jsonl"))
            if (event.kind == kind) out.push_back(event);
        return out;
    }
    // The dumped object at `path`.
    nlohmann::json Object(const std::string& dump, const std::string& path) const {
        auto scene = nlohmann::json::parse(std::ifstream(dir / dump));
        for (const auto& object : scene["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path << " in " << dump;
        return {};
    }

    fs::path dir;
    std::ostringstream errors;
};

TEST_F(HomeReplay, ScrollOpenReturnMuteAndOpenTheGate) {
    ASSERT_EQ(Replay(kToTheGate), 0) << errors.str();
    EXPECT_TRUE(Events("fault").empty()) << ToJsonLine(Events("fault").front());

    std::vector<std::string> screens;
    for (const auto& e : Events("screen")) screens.push_back(e.name);
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Numbers_Menu", "InitialisingScene"}));
    auto volumes = Events("volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].volume, 0.0);
    size_t musicStarts = 0;
    for (const auto& e : Events("sound")) musicStarts += e.player == "BgMusic";
    EXPECT_EQ(musicStarts, 1u);

    auto scrolled = Object("scrolled.json", "Canvas/ScrollBar")["scrollbar"]["value"];
    EXPECT_GT(scrolled.get<double>(), 0.1);
    EXPECT_EQ(Object("gate.json", "Canvas/ScrollBar")["scrollbar"]["value"], scrolled);
    EXPECT_EQ(Object("gate.json", "Canvas/Music")["image"]["id"], "ui/music_off");
    EXPECT_EQ(Object("tapped.json", "Canvas/Gate")["active"], false) << "a tap does not open the gate";
    EXPECT_EQ(Object("gate.json", "Canvas/Gate")["active"], true);
    EXPECT_EQ(Object("gate.json", "Canvas/RateUs_canvas")["active"], false);
}

// The same replay reaches the same question. With no store address in the pack (the default) the
// popup offers no store page; --store-address gives one, and the right answer leads to it.
TEST_F(HomeReplay, TheRightAnswerLeadsToThePopupAndItsStorePage) {
    ASSERT_EQ(Replay(kToTheGate), 0) << errors.str();
    EXPECT_EQ(Object("tapped.json", "Canvas/Parents/Hand")["active"], true) << "a short tap shows the hand";
    EXPECT_EQ(Object("gate.json", "Canvas/Parents/Hand")["active"], false);
    std::string question = Object("gate.json", "Canvas/Gate/Panel/Question")["text"]["content"];
    std::vector<int> code = testing::GateCode(question);
    ASSERT_EQ(code.size(), 5u) << question;
    std::string answer;
    for (int digit : code) answer += "tap Canvas/Gate/Panel/Keys/" + std::to_string(digit) + "\n";
    const std::string rate = answer + "wait 1\ndump popup.json\ntap Canvas/RateUs_canvas/Panel/Rate\n";

    ASSERT_EQ(Replay(std::string(kToTheGate) + rate), 0) << errors.str();
    EXPECT_EQ(Object("gate.json", "Canvas/Gate/Panel/Question")["text"]["content"], question) << "replays repeat";
    EXPECT_EQ(Object("popup.json", "Canvas/RateUs_canvas")["active"], true);
    EXPECT_EQ(Object("popup.json", "Canvas/RateUs_canvas/Panel/Rate")["active"], false) << "no address, no Rate now";
    EXPECT_EQ(Object("popup.json", "Canvas/RateUs_canvas/Panel/Later")["active"], true);
    EXPECT_TRUE(Events("url").empty());

    const std::string store = "https://store.example/sprout";
    ASSERT_EQ(Replay(std::string(kToTheGate) + rate + "dump rated.json\n", {"--store-address", store}), 0)
        << errors.str();
    EXPECT_EQ(Object("popup.json", "Canvas/RateUs_canvas/Panel/Rate")["active"], true);
    auto urls = Events("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].address, store);
    EXPECT_EQ(Object("rated.json", "Canvas/RateUs_canvas")["active"], true) << "the popup stays open";
}

// A wrong key: the pad shakes under a lock and keeps the screen covered, so the grown-up's next tap,
// over a category card, opens nothing; then the gate closes and the button shows a lock.
TEST_F(HomeReplay, AWrongKeyShowsALockAndTheNextTapEndsOnThePad) {
    ASSERT_EQ(Replay(kToTheGate), 0) << errors.str();
    std::vector<int> code = testing::GateCode(Object("gate.json", "Canvas/Gate/Panel/Question")["text"]["content"]);
    ASSERT_EQ(code.size(), 5u);
    std::string wrong = "tap Canvas/Gate/Panel/Keys/" + std::to_string((code[0] + 1) % 10) + "\n";
    ASSERT_EQ(Replay(std::string(kToTheGate) + wrong +
                     "frames 6\ndump wrong.json\ntap Canvas/Categories/Content/Shapes\nframes 30\nwait 1\n" +
                     "dump after.json\ntap Canvas/Categories/Content/Shapes\nwait 2\n"),
              0)
        << errors.str();
    EXPECT_EQ(Object("wrong.json", "Canvas/Gate")["active"], true);
    EXPECT_EQ(Object("wrong.json", "Canvas/Gate/Panel/Lock")["active"], true);
    EXPECT_EQ(Object("after.json", "Canvas/Gate")["active"], false);
    EXPECT_EQ(Object("after.json", "Canvas/Parents/Lock")["active"], true) << "the lock stays for the pause";
    std::vector<std::string> screens;
    for (const auto& e : Events("screen")) screens.push_back(e.name);
    ASSERT_EQ(screens.size(), 4u) << "the same tap once the gate has closed opens the card";
    EXPECT_EQ(screens[2], "InitialisingScene") << "the tap after the wrong key opened no card";
}

// On a phone held upright the whole pad is on the screen: the keys' places in the dump are inside it,
// and tapping those places, as a finger would, answers the gate.
TEST_F(HomeReplay, APhoneHeldUprightAnswersTheGateOnItsScreen) {
    const float width = 1080, height = 2340;
    const std::string hold = "wait 3\ndrag 305 165 305 165 2.2\nwait 0.1\ndump gate.json\n";
    const std::vector<std::string> upright{"--size", "1080x2340"};
    ASSERT_EQ(Replay(hold, upright), 0) << errors.str();
    ASSERT_EQ(Object("gate.json", "Canvas/Gate")["active"], true);
    // World to pixels: the canvas sits on the camera and is 1080 of its units tall.
    nlohmann::json canvas = Object("gate.json", "Canvas");
    float unit = canvas["scale"][0], cx = canvas["position"][0], cy = canvas["position"][1];
    auto pixel = [&](const nlohmann::json& object) {
        float px = width / 2 + (object["position"][0].get<float>() - cx) * height / (1080 * unit);
        float py = height / 2 - (object["position"][1].get<float>() - cy) * height / (1080 * unit);
        return std::pair{px, py};
    };
    std::string taps;
    for (int digit : testing::GateCode(Object("gate.json", "Canvas/Gate/Panel/Question")["text"]["content"])) {
        auto [x, y] = pixel(Object("gate.json", "Canvas/Gate/Panel/Keys/" + std::to_string(digit)));
        EXPECT_TRUE(x > 0 && x < width && y > 0 && y < height) << digit << " at " << x << "," << y;
        taps += "tap-at " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)) + "\n";
    }
    auto [closeX, closeY] = pixel(Object("gate.json", "Canvas/Gate/Panel/Close"));
    EXPECT_TRUE(closeX > 0 && closeX < width && closeY > 0 && closeY < height) << closeX << "," << closeY;

    ASSERT_EQ(Replay(hold + taps + "wait 1\ndump popup.json\n", upright), 0) << errors.str();
    EXPECT_EQ(Object("popup.json", "Canvas/RateUs_canvas")["active"], true);
}

}  // namespace
}  // namespace sprout
