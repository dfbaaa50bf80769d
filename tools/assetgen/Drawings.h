#pragma once
// Pictures drawn with cairo where no emoji fits (a xylophone, an igloo, a quilt, ...) and the white
// icons of the interface buttons. Each drawing fills the box it is given.
#include "Painter.h"

#include <string>

namespace assetgen {

// Draws the drawing named `name` into `box`; `tint` colours the drawings that take one (icons).
// Throws std::invalid_argument for an unknown name.
void drawDrawing(cairo_t* cr, const std::string& name, const Box& box, const Rgba& tint);

}  // namespace assetgen
