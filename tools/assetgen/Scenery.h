#pragma once
// The screens' backgrounds: soft landscapes (sky, sun, clouds, hills, grass and a few themed
// details) painted in code, calm enough for the pictures in front of them to stand out.
#include "Painter.h"

#include <nlohmann/json.hpp>

namespace assetgen {

// Paints a whole `width` x `height` background described by `scene` (see content/pictures/backgrounds.json).
void paintScene(cairo_t* cr, int width, int height, const nlohmann::json& scene);

}  // namespace assetgen
