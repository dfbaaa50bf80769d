#pragma once
// Spoken clips. The pack's voice is chosen when the build is set up: Piper's neural voice (the
// default; the model pinned in third_party/piper/voice.json, run by tools/assetgen/speak_piper.py in
// the virtual environment that `make deps` makes) or Festival's HTS voice cmu_us_slt_arctic_hts,
// whose recipes may hand a word to flite's voice of the same speaker. A recipe may set the line for
// one voice alone ("piper": {...} or "festival": {...}) and ask for a slower tempo. Every clip is
// cleaned up (rumble, trim, loudness) before encoding.
#include "Pcm.h"
#include "Recipes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The voice that speaks the whole pack.
struct Voice {
    enum class Kind { Piper, Festival };
    Kind kind = Kind::Piper;
    std::filesystem::path modelDir;  // Piper: a folder holding the model files, instead of the model hub
};

// The voice named "piper" or "festival"; throws std::runtime_error on another name.
Voice voiceNamed(const std::string& name, const std::filesystem::path& modelDir = {});

// What really speaks one line.
enum class Engine { Piper, Festival, Flite };

struct VoiceLine {
    std::string text;               // what is said ("ay" for the letter A)
    Engine engine = Engine::Piper;
    double tempo = 1;               // below 1: slower, at the same pitch
    int take = 1;                   // Piper: which of its renderings (its noise is seeded by the take)
    std::filesystem::path outFile;  // the Ogg file to write
};

// The line a spoken recipe asks of `voice`: its "say" and "tempo", with what the entry's object of
// that voice's name sets instead ("engine": "flite" only for Festival, "take" only for Piper); throws
// std::runtime_error naming the recipe on a bad text, engine, tempo or take.
VoiceLine voiceLineOf(const Recipe& recipe, const Voice& voice, const std::filesystem::path& outFile);
// The voice that speaks with `engine`, e.g. "piper/en_US-ljspeech-medium"; for reports.
std::string voiceName(Engine engine);
// Everything that makes the engine's sound what it is (its name, the model's hash and settings):
// part of every spoken clip's fingerprint, so a change of voice rebuilds the clips.
std::string voiceFingerprint(Engine engine);
// The voices' own sound for every line, in line order, before any clean-up (one process for all
// the lines that Piper or Festival speaks). `scratch` is a private folder for intermediate files.
// Throws std::runtime_error when a voice is not installed or fails.
std::vector<Pcm> synthesise(const std::vector<VoiceLine>& lines, const Voice& voice, const std::filesystem::path& scratch);
// What every spoken clip gets between the voice and the trim: cut-off peaks drawn back, rumble
// removed, the line's tempo (Piper speaks at its tempo already).
void prepareSpeech(Pcm& pcm, const VoiceLine& line);
// The rest of the clean-up: silence trimmed, loudness matched. Returns where the trim cut.
Trim finishSpeech(Pcm& pcm);
// Speaks every line into its file; returns the clips' durations in seconds, in line order.
std::vector<double> speakBatch(const std::vector<VoiceLine>& lines, const Voice& voice, const std::filesystem::path& scratch);

}  // namespace assetgen
