#pragma once
// SVG documents drawn with cairo (librsvg), for measuring and checking pictures and for the
// pictures that stay bitmaps.
#include "Painter.h"

#include <string>

namespace assetgen {

// Draws `document` so that its view box fills the rectangle x, y, width, height of the user space;
// throws std::runtime_error naming what is wrong when it cannot be read.
void drawSvg(cairo_t* cr, const std::string& document, double x, double y, double width, double height);

// `document` drawn on a transparent surface of width x height pixels.
Surface rasterSvg(const std::string& document, int width, int height);

}  // namespace assetgen
