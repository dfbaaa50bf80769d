#pragma once
// Replays a script with the real app on the real asset pack, headless, for end-to-end tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace sprout {

// The asset pack of the build the tests belong to.
inline const std::string kBuiltPack = SPROUT_BUILD_DIR "/assets";

// Skips the running test when the build has no asset pack.
#define SPROUT_SKIP_WITHOUT_PACK()                                                      \
    if (!std::filesystem::exists(::sprout::kBuiltPack + "/pack.json")) GTEST_SKIP() << "no asset pack in " << ::sprout::kBuiltPack

struct ReplayRun {
    // Where the screenshots went.
    std::filesystem::path out;
    // What happened, one event a line as the app wrote it.
    std::vector<nlohmann::json> events;
};

// What a replay heard on one screen: the screens loaded, in order, and the click player's sounds while
// that screen was on show, as (frames since it loaded, clip name).
struct ScreenSounds {
    std::vector<std::string> screens;
    std::vector<std::pair<long, std::string>> sounds;
};

// The screens and sounds of `run` seen from `screen`; a fault anywhere in the run fails the test.
ScreenSounds SoundsOn(const ReplayRun& run, const std::string& screen);

// Runs `script` (a path under the source tree) at 1280x800, with its screenshots in a fresh folder
// `name` of the test's temporary directory; a failing run fails the test.
ReplayRun RunReplay(const std::string& script, const std::string& name);

}  // namespace sprout
