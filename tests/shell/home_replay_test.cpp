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

namespace sprout {
namespace {

namespace fs = std::filesystem;

const fs::path kPack = SPROUT_BUILD_DIR "/assets";
const fs::path kLayouts = SPROUT_SOURCE_DIR "/content/layouts";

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
        if (!fs::exists(kPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kPack;
        // The built pack with the layouts of the source tree, so the replay sees the current layouts.
        dir = fs::temp_directory_path() / ("sprout-home-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "pack");
        for (const auto& entry : fs::directory_iterator(kPack)) {
            fs::path name = entry.path().filename();
            if (name != "layouts") fs::create_symlink(entry.path(), dir / "pack" / name);
        }
        fs::create_directory_symlink(kLayouts, dir / "pack" / "layouts");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Runs `script`, its dumps going to the scratch folder; returns the exit status.
    int Replay(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args{"--headless", "--assets", (dir / "pack").string(), "--script",
                                      (dir / "script.txt").string(), "--events", (dir / "events.jsonl").string(),
                                      "--out", dir.string()};
        return RunApp(ParseOptions(args), errors);
    }
    std::vector<nlohmann::json> Events(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == kind) out.push_back(event);
        }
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
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();

    std::vector<std::string> screens;
    for (const auto& e : Events("screen")) screens.push_back(e["name"]);
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Numbers_Menu", "InitialisingScene"}));
    auto volumes = Events("volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0]["volume"], 0.0);
    size_t musicStarts = 0;
    for (const auto& e : Events("sound")) musicStarts += e["player"] == "BgMusic";
    EXPECT_EQ(musicStarts, 1u);

    auto scrolled = Object("scrolled.json", "Canvas/ScrollBar")["scrollbar"]["value"];
    EXPECT_GT(scrolled.get<double>(), 0.1);
    EXPECT_EQ(Object("gate.json", "Canvas/ScrollBar")["scrollbar"]["value"], scrolled);
    EXPECT_EQ(Object("gate.json", "Canvas/Music")["image"]["id"], "ui/music_off");
    EXPECT_EQ(Object("tapped.json", "Canvas/Gate")["active"], false) << "a tap does not open the gate";
    EXPECT_EQ(Object("gate.json", "Canvas/Gate")["active"], true);
    EXPECT_EQ(Object("gate.json", "Canvas/RateUs_canvas")["active"], false);
}

// The same replay reaches the same question; the right answer leads to the store page of the pack.
TEST_F(HomeReplay, TheRightAnswerLeadsToTheStorePage) {
    ASSERT_EQ(Replay(kToTheGate), 0) << errors.str();
    std::string question = Object("gate.json", "Canvas/Gate/Panel/Question")["text"]["content"];
    std::vector<int> code = testing::GateCode(question);
    ASSERT_EQ(code.size(), 5u) << question;
    std::string answer;
    for (int digit : code) answer += "tap Canvas/Gate/Panel/Keys/" + std::to_string(digit) + "\n";

    ASSERT_EQ(Replay(std::string(kToTheGate) + answer + "wait 1\ntap Canvas/RateUs_canvas/Panel/Rate\n" +
                     "dump rated.json\n"),
              0)
        << errors.str();
    EXPECT_EQ(Object("gate.json", "Canvas/Gate/Panel/Question")["text"]["content"], question) << "replays repeat";
    auto urls = Events("url");
    ASSERT_EQ(urls.size(), 1u);
    auto pack = nlohmann::json::parse(std::ifstream(kPack / "pack.json"));
    EXPECT_EQ(urls[0]["address"], pack["settings"]["storeAddress"]);
    EXPECT_EQ(Object("rated.json", "Canvas/RateUs_canvas")["active"], true) << "the popup stays open";
}

}  // namespace
}  // namespace sprout
