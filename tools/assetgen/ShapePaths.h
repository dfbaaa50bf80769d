#pragma once
// Closed paths of the taught shapes and of the plates and blobs the pictures are built on. Each
// function appends its path to the context's current path, fitted into the box.
#include "Painter.h"

#include <string>

namespace assetgen {

// Appends the shape named `name` (circle, square, rectangle, triangle, star, oval, heart, diamond,
// crescent, hexagon); throws std::invalid_argument for any other name.
void appendShape(cairo_t* cr, const std::string& name, const Box& box);
// Appends a rectangle with corners rounded by `radius`.
void appendRoundedRect(cairo_t* cr, const Box& box, double radius);
// Appends a paint splash: a wobbly blob with a few droplets, the same for the same seed.
void appendSplash(cairo_t* cr, const Box& box, unsigned seed);
// Appends a smooth closed curve through the points (x0, y0, x1, y1, ...).
void appendSmoothLoop(cairo_t* cr, const double* points, int count);

}  // namespace assetgen
