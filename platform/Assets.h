#pragma once
// The asset pack as the engine sees it: pack.json, read once at start-up, gives every sprite, sound
// clip and font by id, alive for the whole run. Pixel data and audio stay in their files; the host
// decodes them when first needed.
#include "platform/Asset.h"
#include "platform/FileReader.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sprout {

// A pack file that is missing, empty, unreadable or malformed. The message names the file and says
// what is wrong with it.
class AssetPackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A font file of the pack; the app's texts use the one with id "text".
struct FontFile {
    std::string id;
    std::string file;  // relative to the pack folder
};

class Assets {
public:
    // Reads packDir/pack.json through `files` (the local file system unless a host gives its reader).
    static Assets LoadFromFolder(const std::string& packDir, const FileReader& files = LocalFiles());
    // Reads pack.json from its text, for hosts that open files their own way; `source` names the file
    // in messages and `packDir` is the folder that the assets' file names are relative to.
    static Assets Parse(std::string_view text, const std::string& source, const std::string& packDir);

    // Adds a sprite or a clip at the end of the pack order (packs made in code, for tests).
    void Add(Sprite sprite);
    void Add(SoundClip clip);

    // The sprite or clip with this id, or nullptr. Sprite and clip ids are separate namespaces.
    const Sprite* FindSprite(std::string_view id) const;
    const SoundClip* FindClip(std::string_view id) const;
    const FontFile* FindFont(std::string_view id) const;
    // The sprite or clip with this id; std::out_of_range naming the id when there is none.
    const Sprite& RequireSprite(std::string_view id) const;
    const SoundClip& RequireClip(std::string_view id) const;
    // The sprites or clips directly or indirectly under `folder` (e.g. "letters" or "phonics/letters/A"),
    // in pack order, which is item order.
    std::vector<const Sprite*> SpritesUnder(std::string_view folder) const;
    std::vector<const SoundClip*> ClipsUnder(std::string_view folder) const;

    // Pixels of a sprite per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // A text setting of the pack, e.g. "storeAddress"; empty when the pack has none.
    std::string Setting(std::string_view key) const;
    // Where an asset's file is: the pack folder joined with its pack-relative name.
    std::string PathOf(const std::string& file) const;

private:
    std::string packDir_;
    float pixelsPerUnit_ = 1;
    // Deques: adding keeps the addresses that components hold.
    std::deque<Sprite> sprites_;
    std::deque<SoundClip> clips_;
    std::vector<FontFile> fonts_;
    std::unordered_map<std::string, size_t> spriteIndex_, clipIndex_, fontIndex_;
    std::unordered_map<std::string, std::string> settings_;
};

}  // namespace sprout
