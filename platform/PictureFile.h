#pragma once
// What a picture file's first and last bytes say about it, before anything decodes it: a PNG of the
// size the pack gives its sprite, not too large to decode, ending with its last chunk.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Asset.h"

namespace sprout {

// The bytes of a file's start and of its end that PictureProblem reads (or fewer, when it is short).
inline constexpr std::size_t kPictureHeadBytes = 24;
inline constexpr std::size_t kPictureTailBytes = 8;
// The most pixels a picture may have: 4096x4096 take 64 MB once decoded; the pack's largest is 1920x1080.
inline constexpr long long kMostPicturePixels = 4096LL * 4096;

// "" when the picture whose file starts with `head` and ends with `tail` is a PNG of the sprite's
// size within the pixel limit that ends with its IEND chunk; otherwise what is wrong, such as "is
// 20000x20000 pixels, the pack says 512x512".
std::string PictureProblem(const Sprite& sprite, std::string_view head, std::string_view tail);

}  // namespace sprout
