#pragma once
// The last steps of a build: pack.json, the copied layouts, and the removal of files that no
// recipe makes any more.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

namespace assetgen {

// Writes `pack` as packDir/pack.json unless the file already says the same; true when written.
bool writePackFile(const std::filesystem::path& packDir, const nlohmann::json& pack);
// Copies contentDir/layouts/*.json into packDir/layouts/ (created even when there are none) and
// removes layouts that are no longer in content/.
void copyLayouts(const std::filesystem::path& contentDir, const std::filesystem::path& packDir);
// Deletes the files under packDir/sprites, clips and fonts that are not in `keep` (pack-relative).
void removeStaleFiles(const std::filesystem::path& packDir, const std::set<std::string>& keep);

}  // namespace assetgen
