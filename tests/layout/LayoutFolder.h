#pragma once
// A layouts folder of files written for one test (names relative to it, "prefabs/X.json" for
// prefabs), removed afterwards, and the check that its screen "Broken" is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"

namespace sprout::test {

class LayoutFolder {
public:
    explicit LayoutFolder(const std::map<std::string, std::string>& files) {
        static int next = 0;
        dir_ = std::filesystem::path(::testing::TempDir()) / ("layouts_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "prefabs");
        for (const auto& [name, text] : files) std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    ~LayoutFolder() { std::filesystem::remove_all(dir_); }
    LayoutFolder(const LayoutFolder&) = delete;
    LayoutFolder& operator=(const LayoutFolder&) = delete;
    std::string Path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

// Loads the screen "Good" (an object "Still here") then "Broken" from `folder`: the broken screen is
// refused with one fault line holding `expected`, the good one stays, and the check finds the same.
inline void ExpectBrokenRefused(const Assets& pack, const std::string& folder, const std::string& expected) {
    LayoutLoader loader(pack, folder);
    HeadlessHost host;
    Engine engine(host);
    engine.SetScreenFinder(loader.Finder());
    engine.LoadScreen("Good");
    host.Step(engine);
    engine.LoadScreen("Broken");
    host.Step(engine);
    EXPECT_EQ(engine.ActiveScreenName(), "Good");
    EXPECT_NE(engine.FindPath("Still here"), nullptr);
    auto faults = engine.Log().Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(expected), std::string::npos) << faults[0].substr(0, 2000);
    std::ostringstream problems;
    EXPECT_GE(CheckLayouts(pack, folder, problems), 1);
    EXPECT_NE(problems.str().find(expected), std::string::npos) << problems.str().substr(0, 2000);
}

}  // namespace sprout::test
