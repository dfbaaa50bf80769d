/*
 * Runs the app on a script, reads back the events it wrote one JSON object a line, and picks from
 * them what was heard while one screen was on show.
 */
#include "tests/support/Replay.h"

#include <fstream>
#include <sstream>

#include "app/App.h"

namespace sprout {

ReplayRun RunReplay(const std::string& script, const std::string& name) {
    ReplayRun run{std::filesystem::path(::testing::TempDir()) / name, {}};
    // Clears what an earlier run left, so its events cannot be read as this run's.
    std::filesystem::remove_all(run.out);
    std::filesystem::create_directories(run.out);
    const std::string events = (run.out / "events.jsonl").string();
    std::ostringstream errors;
    const int code = RunApp(ParseOptions({"--headless", "--assets", kBuiltPack, "--script", SPROUT_SOURCE_DIR "/" + script,
                                          "--events", events, "--screenshots", run.out.string(), "--size", "1280x800"}),
                            errors);
    EXPECT_EQ(code, 0) << errors.str();
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) run.events.push_back(nlohmann::json::parse(line));
    return run;
}

ScreenSounds SoundsOn(const ReplayRun& run, const std::string& screen) {
    ScreenSounds heard;
    long loaded = -1;  // the frame `screen` loaded, while it is on show
    for (const nlohmann::json& e : run.events) {
        const long frame = e["frame"];
        // The text is looked up only when the check fails, so other events need not have one.
        EXPECT_NE(e["event"], "fault") << e["text"];
        if (e["event"] == "screen") {
            heard.screens.push_back(e["name"]);
            // Another screen stops the listening; loading the same one again restarts the count.
            loaded = e["name"] == screen ? frame : -1;
        }
        // The kind is tested first because only then is the player looked up. Loaded at frame 120,
        // a click at frame 150 is stored as 30.
        if (e["event"] == "sound" && loaded >= 0 && e["player"] == "AudioObject")
            heard.sounds.emplace_back(frame - loaded, e["clip"]);
    }
    return heard;
}

}  // namespace sprout
