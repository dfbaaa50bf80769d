#pragma once
// Spoken clips: Festival with the HTS voice cmu_us_slt_arctic_hts when it is installed (clearest),
// otherwise flite's cmu_us_slt in-process; a recipe may ask for flite's voice of the same speaker
// and for a slower tempo. Every clip is cleaned up (rumble, trim, loudness) before encoding.
#include "Pcm.h"
#include "Recipes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

enum class Engine { Default, Flite };

struct VoiceLine {
    std::string text;               // what is said ("ay" for the letter A)
    Engine engine = Engine::Default;
    double tempo = 1;               // below 1: slower, at the same pitch
    std::filesystem::path outFile;  // the Ogg file to write
};

// The line a spoken recipe asks for ("say", and "engine": "flite" and "tempo" when given); throws
// std::runtime_error naming the recipe on a bad engine or tempo.
VoiceLine voiceLineOf(const Recipe& recipe, const std::filesystem::path& outFile);
// The voice that speaks with `engine`, e.g. "festival/cmu_us_slt_arctic_hts"; part of every spoken
// clip's fingerprint, so a change of voice rebuilds the clips. Throws when no voice is available.
std::string voiceName(Engine engine);
// The voices' own sound for every line, in line order, before any clean-up (one Festival process
// for all the lines it speaks). `scratch` is a private folder for intermediate files.
std::vector<Pcm> synthesise(const std::vector<VoiceLine>& lines, const std::filesystem::path& scratch);
// What every spoken clip gets between the voice and the trim: cut-off peaks drawn back, rumble
// removed, the line's tempo.
void prepareSpeech(Pcm& pcm, const VoiceLine& line);
// The rest of the clean-up: silence trimmed, loudness matched. Returns where the trim cut.
Trim finishSpeech(Pcm& pcm);
// Speaks every line into its file; returns the clips' durations in seconds, in line order.
std::vector<double> speakBatch(const std::vector<VoiceLine>& lines, const std::filesystem::path& scratch);

}  // namespace assetgen
