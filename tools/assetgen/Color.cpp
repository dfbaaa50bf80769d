/*
 * Reads recipe colours into channels from 0 to 1 and blends them in a straight line.
 */
#include "Color.h"

#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Rgba Rgba::parse(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9))
        throw std::invalid_argument("colour \"" + std::string(hex) + "\" is not #rrggbb or #rrggbbaa");
    double channels[4] = {0, 0, 0, 1};
    // Seven characters give i = 0 to 2 and leave alpha at 1; nine fill alpha too. "#ff8000"
    // becomes 1, 128/255 (about 0.502) and 0.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int high = hexDigit(hex[1 + i * 2]), low = hexDigit(hex[2 + i * 2]);
        if (high < 0 || low < 0) throw std::invalid_argument("colour \"" + std::string(hex) + "\" has a non-hex digit");
        channels[i] = (high * 16 + low) / 255.0;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Alpha is blended as well, and t is not clamped, so values outside 0 to 1 overshoot.
Rgba Rgba::mix(const Rgba& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

}  // namespace assetgen
