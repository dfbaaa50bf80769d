/*
 * Turns recipe texts into trimmed, loudness-matched Ogg clips. A recipe is first checked and
 * reduced to a VoiceLine; a batch of lines is then spoken, cleaned up and encoded in line order.
 * Lines for Festival are gathered into one run of that program, while flite speaks the others one
 * by one inside this process. The choice of engine is made in a single function that both the
 * reported voice name and the synthesis use, so the two agree. Tempo is changed before trimming
 * and loudness matching, so those work on the sound that is written.
 */
#include "Voices.h"

#include "Loudness.h"
#include "OggWriter.h"
#include "Tempo.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#ifdef ASSETGEN_HAVE_FLITE
extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
}
#endif

namespace assetgen {

namespace {

// Serves both as the voice's folder name when looking for it and, after "voice_", as the Scheme
// function that selects it.
constexpr const char* kFestivalVoice = "cmu_us_slt_arctic_hts";
constexpr double kSpeechLufs = -17;     // the loudest 200 ms of every word
constexpr float kSpeechPeak = 0.89f;    // -1 dBFS
constexpr float kSpeechQuality = 0.2f;  // Vorbis quality: clear speech, small files

// Needs both the program and the voice's folder. The answer is found once per process, so later
// calls start no shell and cannot disagree with earlier ones.
bool festivalInstalled() {
    static const bool installed = [] {
        if (std::system("command -v festival >/dev/null 2>&1") != 0) return false;
        for (const char* root : {"/usr/share/festival/voices/us/", "/usr/lib/festival/voices/us/"})
            if (std::filesystem::exists(std::string(root) + kFestivalVoice)) return true;
        return false;
    }();
    return installed;
}

// Writes the text as a Scheme string literal; without the backslashes a quote in the text would
// end the literal early.
std::string schemeString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Nothing can be escaped inside single quotes in a shell, so a quote closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Writes one Scheme command per text, runs them in one process, then reads 0.wav, 1.wav and so on
// back in the same order. The numbered names tie a sound to its text, so two calls at once must
// not share `scratch`.
std::vector<Pcm> speakWithFestival(const std::vector<std::string>& texts, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    std::filesystem::path script = scratch / "lines.scm", log = scratch / "festival.log";
    {
        // The stream lives in its own block so that it is flushed and closed before Festival opens
        // the script.
        std::ofstream out(script);
        out << "(voice_" << kFestivalVoice << ")\n";
        for (size_t i = 0; i < texts.size(); ++i)
            out << "(utt.save.wave (utt.synth (Utterance Text " << schemeString(texts[i]) << ")) "
                << schemeString((scratch / (std::to_string(i) + ".wav")).string()) << " 'riff)\n";
    }
    std::string command = "festival -b " + shellQuoted(script.string()) + " >" + shellQuoted(log.string()) + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        throw std::runtime_error("festival failed: " + text.str());
    }
    std::vector<Pcm> sounds;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::filesystem::path wav = scratch / (std::to_string(i) + ".wav");
        sounds.push_back(readWav(wav));
        std::filesystem::remove(wav);
    }
    return sounds;
}

#ifdef ASSETGEN_HAVE_FLITE
Pcm speakWithFlite(const std::string& text) {
    // flite keeps global state: one line at a time.
    static std::mutex fliteLock;
    std::lock_guard<std::mutex> guard(fliteLock);
    // Set up on the first call, with the lock already held, and kept for the rest of the process.
    static cst_voice* voice = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
    if (!wave) throw std::runtime_error("flite cannot say \"" + text + "\"");
    Pcm pcm;
    pcm.rate = wave->sample_rate;
    pcm.channels = wave->num_channels;
    pcm.samples.resize(size_t(wave->num_samples) * wave->num_channels);
    // Maps 16-bit samples to floats: -32768 becomes -1 and 32767 just under 1.
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = wave->samples[i] / 32768.f;
    delete_wave(wave);
    return pcm;
}
#endif

// The engine that really speaks a line: the default is Festival where it is installed.
bool usesFestival(Engine engine) { return engine == Engine::Default && festivalInstalled(); }

constexpr const char* kNoVoice = "no voice: install festival and festvox-us-slt-hts (or build with flite)";

}  // namespace

// Checks presence and type before reading a value, so that a wrong entry is reported with the
// recipe's origin rather than as a bare JSON error.
VoiceLine voiceLineOf(const Recipe& recipe, const std::filesystem::path& outFile) {
    const nlohmann::json& entry = recipe.entry;
    VoiceLine line;
    line.outFile = outFile;
    if (!entry.contains("say") || !entry["say"].is_string() || entry["say"].get<std::string>().empty())
        throw std::runtime_error(recipe.origin + ": \"say\" must be a text");
    line.text = entry["say"].get<std::string>();
    if (entry.contains("engine")) {
        if (entry["engine"] != "flite") throw std::runtime_error(recipe.origin + ": \"engine\" can only be \"flite\"");
        line.engine = Engine::Flite;
    }
    if (entry.contains("tempo")) {
        if (!entry["tempo"].is_number() || !(entry["tempo"].get<double>() >= 0.5 && entry["tempo"].get<double>() <= 2))
            throw std::runtime_error(recipe.origin + ": \"tempo\" must be a number from 0.5 to 2");
        line.tempo = entry["tempo"].get<double>();
    }
    return line;
}

// In a build without flite, asking for Engine::Flite throws even where Festival is installed,
// because Festival serves only the default engine.
std::string voiceName(Engine engine) {
    if (usesFestival(engine)) return std::string("festival/") + kFestivalVoice;
#ifdef ASSETGEN_HAVE_FLITE
    return "flite/cmu_us_slt";
#else
    throw std::runtime_error(kNoVoice);
#endif
}

// Goes over the lines twice: first to collect Festival's texts, then to put all sounds in line
// order.
std::vector<Pcm> synthesise(const std::vector<VoiceLine>& lines, const std::filesystem::path& scratch) {
    std::vector<Pcm> sounds(lines.size());
    std::vector<std::string> festivalTexts;
    for (const VoiceLine& line : lines)
        if (usesFestival(line.engine)) festivalTexts.push_back(line.text);
    std::vector<Pcm> spoken;
    if (!festivalTexts.empty()) spoken = speakWithFestival(festivalTexts, scratch);
    for (size_t i = 0, next = 0; i < lines.size(); ++i) {
        if (usesFestival(lines[i].engine)) {
            sounds[i] = std::move(spoken[next++]);
            continue;
        }
#ifdef ASSETGEN_HAVE_FLITE
        sounds[i] = speakWithFlite(lines[i].text);
#else
        throw std::runtime_error(kNoVoice);
#endif
    }
    return sounds;
}

void prepareSpeech(Pcm& pcm, const VoiceLine& line) {
    repairClipping(pcm);  // the synthesiser saturates on some loud words
    removeRumble(pcm);
    // At tempo 1 the samples skip the overlap-add entirely and stay as they are. At 0.5 the clip
    // becomes twice as long.
    if (line.tempo != 1) pcm = changeTempo(pcm, line.tempo);
}

Trim finishSpeech(Pcm& pcm) {
    Trim trim = trimSilence(pcm);
    normaliseLoudness(pcm, kSpeechLufs, kSpeechPeak);
    return trim;
}

// Durations are taken after tempo and trim, so they match the written files. An exception stops
// the batch, leaving the files of earlier lines written.
std::vector<double> speakBatch(const std::vector<VoiceLine>& lines, const std::filesystem::path& scratch) {
    std::vector<Pcm> sounds = synthesise(lines, scratch);
    std::vector<double> durations;
    for (size_t i = 0; i < lines.size(); ++i) {
        prepareSpeech(sounds[i], lines[i]);
        finishSpeech(sounds[i]);
        writeOgg(sounds[i], lines[i].outFile, kSpeechQuality);
        durations.push_back(sounds[i].duration());
    }
    return durations;
}

}  // namespace assetgen
