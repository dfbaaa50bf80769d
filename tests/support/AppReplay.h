#pragma once
// The real app run headless on a replay script with the build's asset pack, as a user would run it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sprout {

// The asset pack the build made; tests that need it skip when it is missing.
inline const std::string kBuiltPack = SPROUT_BUILD_DIR "/assets";
// True when the build's asset pack is there.
bool PackBuilt();

struct ReplayRun {
    std::filesystem::path folder;        // the screenshots and events.jsonl
    std::vector<nlohmann::json> events;  // what happened, in order
};

// Runs `script` at a screen `size` ("1280x800") into a fresh temporary folder named `name`; a run that
// does not end well is a test failure.
ReplayRun RunReplay(const std::string& script, const std::string& name, const std::string& size);

}  // namespace sprout
