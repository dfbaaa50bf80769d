#pragma once
// Sprites and sound clips as the engine sees them: metadata from the asset pack.
// Pixel data and audio are decoded by the host when first needed.
#include <string>

namespace sprout {

// A picture of the asset pack. `name` is the last segment of `id` and is what components compare.
struct Sprite {
    std::string id;          // path in the pack, e.g. "letters/0"
    std::string name;        // e.g. "0", "apple"
    std::string file;        // PNG file, relative to the pack folder
    int pixelWidth = 0;
    int pixelHeight = 0;
    float width = 0;         // bounds in world units (pixels / pixels per unit)
    float height = 0;
};

// A sound clip of the asset pack.
struct SoundClip {
    std::string id;          // e.g. "words/apple"
    std::string name;        // e.g. "apple"
    std::string file;        // audio file, relative to the pack folder
    float duration = 0;      // seconds
};

}  // namespace sprout
