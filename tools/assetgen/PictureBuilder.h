#pragma once
// Turns one sprite recipe into a PNG: a stack of layers (emoji, outlined text, shapes, splashes,
// plates, drawings) drawn with cairo and trimmed to the ink, a painted background, or a given file.
#include "Recipes.h"

#include <filesystem>

namespace assetgen {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Builds the picture of `recipe` into `outFile`; throws std::runtime_error on a bad recipe.
PictureSize buildPicture(const Recipe& recipe, const std::filesystem::path& contentDir,
                         const std::filesystem::path& outFile);

// Reads a PNG's pixel size; throws std::runtime_error when the file is not a readable PNG.
PictureSize readPngSize(const std::filesystem::path& file);

}  // namespace assetgen
