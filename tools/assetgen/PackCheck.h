#pragma once
// The check of a built pack: every file readable and not empty, every category complete and in item
// order, every word picture with a clip of exactly its name.
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The problems found in the pack in `packDir`, one line each; empty when the pack is sound.
std::vector<std::string> checkPack(const std::filesystem::path& packDir);

// The range of loudness over the pack's spoken clips (all but sound effects and music), each
// measured on its loudest 200 ms.
struct LoudnessRange {
    size_t clips = 0;
    double quietest = 0, loudest = 0;  // LUFS
    std::string quietestId, loudestId;

    // Half the range: the clips lie within this many LU of the middle.
    double spread() const { return (loudest - quietest) / 2; }
};
// Measures the spoken clips listed in `packDir`/pack.json; clips that cannot be read are left out
// (checkPack names them).
LoudnessRange speechLoudness(const std::filesystem::path& packDir);

}  // namespace assetgen
