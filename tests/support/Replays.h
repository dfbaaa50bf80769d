#pragma once
// Runs the real app headless on the built asset pack with a replay script, as the end-to-end replay
// tests do, and hands back what happened.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/HostEvent.h"
#include "tests/support/BuiltPack.h"

namespace sprout::test {

struct ReplayRun {
    // Where the screenshots went: a folder of the test's own under the temporary folder.
    std::filesystem::path folder;
    // The events written, in order, read back from the events file.
    std::vector<HostEvent> events;
};

// The events of an events file, in order.
std::vector<HostEvent> ReadEvents(const std::filesystem::path& file);

// Runs `script` at `size` ("1280x800") into the folder `name`; a test failure when the app fails.
ReplayRun RunReplay(const std::string& script, const std::string& name, const std::string& size);

}  // namespace sprout::test
