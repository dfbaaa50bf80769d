#include "tests/support/Replays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/App.h"

namespace sprout::test {
namespace {

// An event as the events file writes it; a field its kind has not is left empty.
HostEvent ReadEvent(const std::string& line) {
    const auto json = nlohmann::json::parse(line);
    HostEvent event;
    event.frame = json.at("frame").get<long>();
    event.t = json.at("t").get<double>();
    event.kind = json.at("event").get<std::string>();
    auto text = [&](const char* key) { return json.contains(key) ? json[key].get<std::string>() : std::string(); };
    event.player = text("player");
    event.clip = text("clip");
    event.id = text("id");
    event.volume = json.contains("volume") ? json["volume"].get<float>() : 0.0f;
    event.text = text("text");
    event.name = text("name");
    event.address = text("address");
    event.x = json.contains("x") ? json["x"].get<float>() : 0.0f;
    event.y = json.contains("y") ? json["y"].get<float>() : 0.0f;
    return event;
}

}  // namespace

std::vector<HostEvent> ReadEvents(const std::filesystem::path& file) {
    std::vector<HostEvent> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) events.push_back(ReadEvent(line));
    return events;
}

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
    run.events = ReadEvents(events);
    return run;
}

}  // namespace sprout::test
