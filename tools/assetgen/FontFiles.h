#pragma once
// Finds the installed font files that the pack carries (the app draws its texts with them).
#include <filesystem>
#include <string>

namespace assetgen {

// The file of the installed font `family` in `style` (e.g. "Comic Neue", "Bold"). Throws when
// fontconfig would substitute another font.
std::filesystem::path findFontFile(const std::string& family, const std::string& style);

}  // namespace assetgen
