#pragma once
// Spoken clips: Festival with the HTS voice cmu_us_slt_arctic_hts when it is installed (clearest),
// otherwise flite's cmu_us_slt in-process. Every clip is trimmed and normalised before encoding.
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct VoiceLine {
    std::string text;               // what is said ("ay" for the letter A)
    std::filesystem::path outFile;  // the Ogg file to write
};

// The voice that speakBatch uses, e.g. "festival/cmu_us_slt_arctic_hts"; part of every clip's
// fingerprint, so a change of voice rebuilds the clips. Throws when no voice is available.
std::string voiceName();
// Speaks every line into its file (one Festival process for the whole batch); returns the clips'
// durations in seconds, in line order. `scratch` is a private folder for intermediate files.
std::vector<double> speakBatch(const std::vector<VoiceLine>& lines, const std::filesystem::path& scratch);

}  // namespace assetgen
