#pragma once

namespace sprout {

// A picture's size on the screen, whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

}  // namespace sprout
