#include "tests/support/Replays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/App.h"

namespace sprout::test {

ReplayRun RunReplay(const std::string& script, const std::string& name, const std::string& size) {
    // The process id keeps two test runs at once (two checkouts, or a sanitizer build beside the
    // plain one) from writing each other's events.
    ReplayRun run{std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid())), {}};
    std::filesystem::create_directories(run.folder);
    const std::string events = (run.folder / "events.jsonl").string();
    std::ostringstream errors;
    const int status = RunApp(ParseOptions({"--headless", "--assets", kBuiltPack.string(), "--script", script,
                                            "--events", events, "--screenshots", run.folder.string(), "--size", size}),
                              errors);
    EXPECT_EQ(status, 0) << errors.str();
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) run.events.push_back(nlohmann::json::parse(line));
    return run;
}

}  // namespace sprout::test
