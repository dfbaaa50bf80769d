#pragma once
// Where the child sees a screen's elements: their rectangles in screen pixels, for the layout tests
// that check that a screen fits from 4:3 to 20:9.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace sprout::test {

// A screen rectangle in pixels (y down).
struct PixelRect {
    float left, top, right, bottom;
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

// The pixels that the user-interface element at `path` covers; a fault when there is none.
PixelRect PixelRectOf(const Engine& engine, const std::string& path);

// Each element at `paths` lies inside the screen and overlaps none of the others.
void ExpectOnScreenAndApart(const Engine& engine, ScreenSize screen, const std::vector<std::string>& paths);

}  // namespace sprout::test
