#pragma once
// Colours of the drawings: parsed from "#rrggbb" / "#rrggbbaa" recipe text and mixed in code.
#include <string_view>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    // Parses "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument on anything else.
    static Rgba parse(std::string_view hex);
    // This colour moved towards `other` by t (0 keeps it, 1 gives `other`).
    Rgba mix(const Rgba& other, double t) const;
    // Towards white by t.
    Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    // Towards black by t.
    Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
    // The same colour with another opacity.
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Perceived brightness, 0 (black) to 1 (white).
    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

}  // namespace assetgen
