#pragma once
// Where the build writes the asset pack, and where the source tree keeps the layouts: what the tests
// of the real app load (they skip when the pack has not been built).
#include <filesystem>

namespace sprout {

inline const std::filesystem::path kBuiltPack = SPROUT_BUILD_DIR "/assets";
inline const std::filesystem::path kSourceLayouts = SPROUT_SOURCE_DIR "/content/layouts";

}  // namespace sprout
