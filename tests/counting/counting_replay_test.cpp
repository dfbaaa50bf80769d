// The real app on the real asset pack, replayed headless: from the home screen through the numbers
// menu into counting, a board of five and one of three counted out of layout order, and home again
// (tests/counting/replays/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"

namespace sprout {
namespace {

const std::string kPack = SPROUT_BUILD_DIR "/assets";
const std::string kScript = SPROUT_SOURCE_DIR "/tests/counting/replays/counting.replay";

TEST(CountingReplay, HomeTheMenuCountingTwoBoardsAndHomeAgain) {
    if (!std::filesystem::exists(kPack + "/pack.json")) GTEST_SKIP() << "no asset pack in " << kPack;
    const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "counting-replay";
    std::filesystem::create_directories(out);
    const std::string events = (out / "events.jsonl").string();
    std::ostringstream errors;
    ASSERT_EQ(RunApp(ParseOptions({"--headless", "--assets", kPack, "--script", kScript, "--events", events,
                                   "--screenshots", out.string(), "--size", "1280x800"}),
                     errors),
              0)
        << errors.str();

    std::vector<std::string> screens, logged, heard;  // logged and heard: on the counting screen
    bool counting = false;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        EXPECT_NE(e["event"], "fault") << e["text"];
        if (e["event"] == "screen") {
            screens.push_back(e["name"]);
            counting = e["name"] == "Numbers_Counting";
        }
        if (!counting) continue;
        if (e["event"] == "log") logged.push_back(e["text"]);
        if (e["event"] == "sound" && e["player"] == "AudioObject") heard.push_back(e["clip"]);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", "Numbers_Menu", "Numbers_Counting",
                                                 "InitialisingScene"}));
    // Each count spoken once, in tap order, whichever object was tapped; then the home button's click.
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2", "3", "4", "5", "1", "2", "3", "click"}));
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[1], "eLSE") << "the camera fitting comes first";
    const std::vector<std::string> lines(logged.begin() + 2, logged.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"4", "clicked", "clicked", "clicked", "clicked", "clicked", "2",
                                               "clicked", "clicked", "clicked"}));
    EXPECT_TRUE(std::filesystem::exists(out / "counting-five.png"));
}

}  // namespace
}  // namespace sprout
