#pragma once
// A tiny asset pack written into a fresh temporary folder: solid-colour PNG pictures, a short WAV
// clip and the app's font, so host tests do not depend on the real pack.
#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include "platform/Asset.h"
#include "platform/Math.h"
#include "platform/sdl/PackFiles.h"

namespace sprout::testing {

// Plain colours for the fixtures' pictures.
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

class FixturePack {
public:
    FixturePack();
    ~FixturePack();
    FixturePack(const FixturePack&) = delete;
    FixturePack& operator=(const FixturePack&) = delete;

    // A picture of one colour, `width` by `height` pixels, at 100 pixels per world unit.
    const Sprite& AddSprite(const std::string& id, Color color, int width = 100, int height = 100);
    // A picture whose left half is `left` and right half `right`.
    const Sprite& AddSplitSprite(const std::string& id, Color left, Color right, int width, int height);
    // A picture kept as SVG: `document` as it stands, listed as `width` by `height` pixels.
    const Sprite& AddVectorSprite(const std::string& id, const std::string& document, int width, int height);
    // A silent clip of `seconds`.
    const SoundClip& AddClip(const std::string& id, float seconds);

    // Writes pack.json (every sprite, clip and the font) and the screen layouts, for the program.
    void WritePack(const std::map<std::string, std::string>& layouts, const std::string& settings = "{}") const;

    const PackFiles& Files() const { return files_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    PackFiles files_;
    std::deque<Sprite> sprites_;  // stable addresses, as the real pack's
    std::deque<SoundClip> clips_;
};

}  // namespace sprout::testing
