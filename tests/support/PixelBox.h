#pragma once
// A rectangle of the screen in pixels, by its edges (y down), as the layout tests measure elements.
namespace sprout {

struct PixelBox {
    float left, top, right, bottom;
    // Whether the two share any area (touching edges do not count).
    bool Overlaps(const PixelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // The width, right minus left.
    float Width() const { return right - left; }
    // The height, bottom minus top.
    float Height() const { return bottom - top; }
};

}  // namespace sprout
