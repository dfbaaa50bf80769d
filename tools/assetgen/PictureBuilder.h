#pragma once
// Turns one sprite recipe into a picture file: a stack of layers (emoji art, outlined text, shapes,
// splashes, plates, drawings) written as SVG and trimmed to the ink, a painted background (PNG), or a
// given file. Layers whose emoji art needs clip paths, which the app's SVG renderer lacks, are drawn
// as a PNG instead, at a few times the size.
#include "Recipes.h"

#include <filesystem>

namespace assetgen {

struct PictureSize {
    int width = 0;
    int height = 0;
    double density = 1;  // file pixels per pixel of the picture's size in the app
};

// True when the recipe's picture is written as SVG (its file ends in .svg), false for a PNG.
bool pictureIsVector(const Recipe& recipe);

// Builds the picture of `recipe` into `outFile`; throws std::runtime_error on a bad recipe.
PictureSize buildPicture(const Recipe& recipe, const std::filesystem::path& contentDir,
                         const std::filesystem::path& outFile);

// Reads an SVG picture's size in pixels; throws std::runtime_error naming the file and line of what
// makes it unfit for the pack.
PictureSize readSvgSize(const std::filesystem::path& file);

// Reads a PNG's pixel size; throws std::runtime_error when the file is not a readable PNG.
PictureSize readPngSize(const std::filesystem::path& file);

}  // namespace assetgen
