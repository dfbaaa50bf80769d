#include "tests/support/Replay.h"

#include <fstream>
#include <sstream>

#include "app/App.h"

namespace sprout {

ReplayRun RunReplay(const std::string& script, const std::string& name) {
    ReplayRun run{std::filesystem::path(::testing::TempDir()) / name, {}};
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

}  // namespace sprout
