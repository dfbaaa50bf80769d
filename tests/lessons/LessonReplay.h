#pragma once
// A lesson's replay (tests/lessons/replays/) run through the real app on the real asset pack,
// headless at 1280x800, and what it recorded: the screens loaded and the lesson's sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"

namespace sprout::test {

inline const std::string kReplayPack = SPROUT_BUILD_DIR "/assets";

// Sounds as (frame from the lesson's first frame, clip name).
using Heard = std::vector<std::pair<long, std::string>>;

struct LessonReplay {
    // Runs replays/`script` and reads back its events; `lesson` is the screen the sounds count from.
    LessonReplay(const std::string& script, const std::string& lesson)
        : out(std::filesystem::path(::testing::TempDir()) / (lesson + "-replay")) {
        std::filesystem::create_directories(out);
        const std::string events = (out / "events.jsonl").string();
        std::ostringstream errors;
        const int status = RunApp(ParseOptions({"--headless", "--assets", kReplayPack, "--script",
                                                SPROUT_SOURCE_DIR "/tests/lessons/replays/" + script, "--events",
                                                events, "--screenshots", out.string(), "--size", "1280x800"}),
                                  errors);
        EXPECT_EQ(status, 0) << errors.str();

        long first = -1;  // the frame the lesson's screen loaded, while it is on show
        std::ifstream in(events);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            const long frame = e["frame"];
            EXPECT_NE(e["event"], "fault") << e["text"];
            if (e["event"] == "screen") {
                screens.push_back(e["name"]);
                first = e["name"] == lesson ? frame : -1;
            }
            if (e["event"] == "sound" && first >= 0 && e["player"] == "AudioObject")
                sounds.emplace_back(frame - first, e["clip"]);
        }
    }

    // True when the pack the build makes is there (the replays need it).
    static bool PackBuilt() { return std::filesystem::exists(kReplayPack + "/pack.json"); }

    std::filesystem::path out;         // the events and screenshots
    std::vector<std::string> screens;  // in the order they loaded
    Heard sounds;                      // on the click player, while the lesson is on show
};

}  // namespace sprout::test
