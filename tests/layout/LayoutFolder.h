#pragma once
// A layouts folder of files written for one test (names relative to it, "prefabs/X.json" for
// prefabs), removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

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

}  // namespace sprout::test
