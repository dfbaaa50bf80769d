#pragma once
// The rule for the pack's SVG pictures, shared by the app's loader and check and by the asset
// generator's check so that they never disagree: well-formed XML no larger than a limit, its root an
// <svg> element with a view box and a size in pixels within limits.
#include <string>
#include <string_view>

namespace sprout {

// The largest SVG file a pack may hold, and the largest side of its size or view box.
constexpr size_t kLargestSvgBytes = 4 << 20;
constexpr double kLargestSvgSide = 16384;

struct SvgCheck {
    int line = 0;          // where the problem is (1 for the first line), 0 for the file as a whole
    std::string problem;   // empty when the document is sound
    double width = 0;      // its size in pixels: the root's width and height, else its view box's
    double height = 0;
    double viewBox[4] = {0, 0, 0, 0};  // x, y, width, height
    size_t rootTagEnd = 0;  // the offset just past the root's start tag
    bool plainRoot = false;  // the root has no attributes but namespaces, version, size and view box
};

// Reads `document` as far as needed to say whether it is a sound SVG picture, and its size.
SvgCheck CheckSvg(std::string_view document);

}  // namespace sprout
