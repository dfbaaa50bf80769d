#pragma once
// The recipes of the asset pack as read from content/: the manifest names the recipe files in pack
// order, each file lists sprites, clips or fonts with defaults shared by its entries.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

enum class AssetKind { Sprite, Clip, Font };

// One asset to build: its id, its name (the id's last segment) and everything the recipe says.
struct Recipe {
    AssetKind kind = AssetKind::Sprite;
    std::string id;
    std::string name;
    nlohmann::json entry;  // the entry merged over its file's defaults
    std::string origin;    // "pictures/letters.json, entry 3", for messages
};

struct Manifest {
    std::filesystem::path contentDir;
    float pixelsPerUnit = 100;
    std::vector<Recipe> recipes;  // in pack order
    nlohmann::json settings;      // copied into pack.json as it stands
};

// Reads content/pack.json and the recipe files it lists. Throws std::runtime_error naming the file
// and entry for malformed JSON, missing ids and ids used twice within one kind.
Manifest loadManifest(const std::filesystem::path& contentDir);

// The last segment of an asset id ("phonics/letters/A/apple" gives "apple").
std::string nameOf(const std::string& id);

}  // namespace assetgen
