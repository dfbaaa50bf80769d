/*
 * Reads the manifest, then each recipe it lists, and turns their entries into sprites and clips
 * that carry only an id, a name and, for clips, a length.
 */
#include "tests/support/RecipeIds.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace sprout {

namespace {
// A missing file leaves nothing to parse, so the parser throws.
nlohmann::json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// "sfx/click" gives "click"; without a slash, npos + 1 wraps to 0 and the whole id is kept.
std::string NameOf(const std::string& id) { return id.substr(id.rfind('/') + 1); }
}  // namespace

Assets RecipeIds() {
    const std::string content = SPROUT_SOURCE_DIR "/content/";
    Assets pack;
    const nlohmann::json manifest = ReadJson(content + "pack.json");
    for (const auto& recipe : manifest["recipes"]) {
        const nlohmann::json file = ReadJson(content + recipe.get<std::string>());
        // A recipe may lack either list; the empty default then adds nothing.
        for (const auto& entry : file.value("sprites", nlohmann::json::array())) {
            Sprite sprite;
            sprite.id = entry["id"];
            sprite.name = NameOf(sprite.id);
            pack.Add(std::move(sprite));
        }
        for (const auto& entry : file.value("clips", nlohmann::json::array())) {
            SoundClip clip;
            clip.id = entry["id"];
            clip.name = NameOf(clip.id);
            clip.duration = 0.5f;
            pack.Add(std::move(clip));
        }
    }
    return pack;
}

}  // namespace sprout
