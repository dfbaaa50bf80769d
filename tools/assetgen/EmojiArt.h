#pragma once
// The colour emoji art as SVG: one drawing a character sequence, from the icon set that `make deps`
// installs (its 128-unit view box per emoji).
#include <string>

namespace assetgen {

struct EmojiArt {
    std::string body;      // the SVG elements inside the root, ids kept as the set writes them
    double viewSize = 128;  // the side of its square view box
    bool clipped = false;  // the drawing needs clip paths, which the app's SVG renderer skips
};

// The art of `emoji` (joined sequences are one drawing, a trailing variation selector may be left off);
// throws std::runtime_error when the icon set is missing or has no drawing for it.
const EmojiArt& emojiArt(const std::string& emoji);

// A short text that changes whenever the installed icon set does, for the pictures' fingerprints.
std::string emojiArtVersion();

// A whole SVG document of one emoji's art, for renderers.
std::string emojiDocument(const EmojiArt& art);

}  // namespace assetgen
