/*
 * Judges a PNG by its outer bytes alone, reading the size from the fixed place of the IHDR chunk.
 * The tests run in order, and the first that fails supplies the message.
 */
#include "platform/PictureFile.h"

namespace sprout {

namespace {
unsigned BigEndian32(std::string_view bytes, std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}
}  // namespace

std::string PictureProblem(const Sprite& sprite, std::string_view head, std::string_view tail) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8), kEnd("IEND\xae\x42\x60\x82", 8);
    // The length test comes first because the reads below, up to byte 23, rely on it.
    if (head.size() < kPictureHeadBytes || !head.starts_with(kSignature) || head.substr(12, 4) != "IHDR")
        return "is not a PNG picture";
    const unsigned width = BigEndian32(head, 16), height = BigEndian32(head, 20);
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + " pixels";
    if (width != static_cast<unsigned>(sprite.pixelWidth) || height != static_cast<unsigned>(sprite.pixelHeight))
        return "is " + size + ", the pack says " + std::to_string(sprite.pixelWidth) + "x" + std::to_string(sprite.pixelHeight);
    // Widened before multiplying, since 65536x65536 would wrap to 0 in 32 bits.
    if (static_cast<long long>(width) * height > kMostPicturePixels)
        return "is " + size + ", more than the " + std::to_string(kMostPicturePixels) + " a picture may have";
    if (!tail.ends_with(kEnd)) return "is cut short (no IEND chunk at its end)";
    return "";
}

}  // namespace sprout
