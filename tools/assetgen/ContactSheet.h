#pragma once
// A contact sheet of a built pack: every sprite as a labelled thumbnail on one PNG, for looking the
// whole pack over at a glance.
#include <filesystem>

namespace assetgen {

// Draws the sprites of the pack in `packDir` whose id starts with `prefix` ("" for all) into `outFile`.
void drawContactSheet(const std::filesystem::path& packDir, const std::string& prefix, const std::filesystem::path& outFile);

}  // namespace assetgen
