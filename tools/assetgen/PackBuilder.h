#pragma once
// A whole build of the asset pack: every recipe whose fingerprint changed is built again, on all
// worker threads, then pack.json lists every asset in recipe order.
#include "Voices.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct BuildOptions {
    std::filesystem::path contentDir;
    std::filesystem::path packDir;
    unsigned jobs = 1;
    bool onTerminal = false;  // draw the progress line in place
    Voice voice;              // who speaks the words
};

struct BuildReport {
    size_t built = 0;      // assets made in this build
    size_t upToDate = 0;   // assets kept from an earlier build
    size_t sprites = 0, clips = 0, fonts = 0;
    uintmax_t bytes = 0;   // size of the pack's files
    std::vector<std::string> drawingFonts;  // the fonts pango really draws with, when pictures were built
    std::string voice;     // the voice that spoke, when spoken clips were built
    std::vector<std::string> errors;  // one line per failed recipe; the pack is not updated then
};

// Builds the pack described by contentDir/pack.json into packDir.
BuildReport buildPack(const BuildOptions& options);

}  // namespace assetgen
