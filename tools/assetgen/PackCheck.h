#pragma once
// The check of a built pack: every file readable and not empty, every category complete and in item
// order, every word picture with a clip of exactly its name.
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The problems found in the pack in `packDir`, one line each; empty when the pack is sound.
std::vector<std::string> checkPack(const std::filesystem::path& packDir);

}  // namespace assetgen
