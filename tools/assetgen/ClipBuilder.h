#pragma once
// Turns a clip recipe that is not spoken into an Ogg file: a synthesised sound effect, the music
// loop, or a given recording. Spoken clips go through Voices in batches.
#include "Recipes.h"

#include <filesystem>

namespace assetgen {

// True for the recipes that Voices speaks (they have a "say" text).
bool isSpoken(const Recipe& recipe);
// Builds the clip into `outFile`; returns its duration in seconds. Throws std::runtime_error naming
// the recipe on a bad recipe.
double buildClip(const Recipe& recipe, const std::filesystem::path& contentDir, const std::filesystem::path& outFile);

}  // namespace assetgen
