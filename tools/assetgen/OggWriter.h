#pragma once
// Encodes sound as Ogg Vorbis, the pack's audio format (small, and decoded by the engine's mixer).
#include "Pcm.h"

#include <filesystem>

namespace assetgen {

// Writes `pcm` to `file` at the Vorbis quality `quality` (-0.1 smallest to 1 best).
void writeOgg(const Pcm& pcm, const std::filesystem::path& file, float quality);
// Decodes an Ogg Vorbis file's header and returns its length in seconds; throws when unreadable.
double oggDuration(const std::filesystem::path& file);
// Decodes a whole Ogg Vorbis file; throws std::runtime_error when it is unreadable.
Pcm readOgg(const std::filesystem::path& file);

}  // namespace assetgen
