/*
 * Turns recipe entries into finished speech clips. voiceLineOf settles what one recipe asks of the
 * chosen voice; synthesise then groups lines by engine, runs Piper or Festival as a child process
 * that leaves numbered WAV files in the scratch folder, calls flite in-process, and puts each
 * sound back at its line's index. speakBatch takes each of those sounds through prepareSpeech,
 * finishSpeech and the Ogg writer, in that order. The Piper description is loaded on first use and
 * shared by the naming and fingerprint functions.
 */
#include "Voices.h"

#include "Loudness.h"
#include "OggWriter.h"
#include "Tempo.h"

#include <nlohmann/json.hpp>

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

constexpr const char* kFestivalVoice = "cmu_us_slt_arctic_hts";
constexpr double kSpeechLufs = -17;     // the loudest 200 ms of every word
constexpr float kSpeechPeak = 0.89f;    // -1 dBFS
constexpr float kSpeechQuality = 0.2f;  // Vorbis quality: clear speech, small files

bool festivalInstalled() {
    // Probed once per process, because the check starts a shell. Both the command on the PATH and
    // the voice's folder under one of the two roots are needed; a voice installed later is noticed
    // only by a new run.
    static const bool installed = [] {
        if (std::system("command -v festival >/dev/null 2>&1") != 0) return false;
        for (const char* root : {"/usr/share/festival/voices/us/", "/usr/lib/festival/voices/us/"})
            if (std::filesystem::exists(std::string(root) + kFestivalVoice)) return true;
        return false;
    }();
    return installed;
}

// The pinned Piper voice: where the hub has it, the sha256 of its files and how it speaks.
const nlohmann::json& piperVoice() {
    // Parsed by the first caller and kept. If reading or parsing throws, the static stays
    // uninitialised and the next call tries again.
    static const nlohmann::json voice = [] {
        std::ifstream in(ASSETGEN_PIPER_VOICE);
        if (!in) throw std::runtime_error(std::string("cannot read ") + ASSETGEN_PIPER_VOICE);
        return nlohmann::json::parse(in);
    }();
    return voice;
}

// Makes a Scheme string literal, for spoken texts and file names alike. A bare quote would end the
// literal early, so say "hi" becomes "say \"hi\"".
std::string schemeString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Makes one shell word. Within single quotes only the quote itself is special, so it is written by
// closing, escaping and reopening: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a voice's command with its output in `log`; throws with the log when it fails.
void runVoice(const std::string& who, const std::string& command, const std::filesystem::path& log) {
    // `command` must arrive with its arguments already quoted; only the log's path is quoted here.
    // The redirection of stderr comes second so that it follows stdout into the log.
    if (std::system((command + " >" + shellQuoted(log.string()) + " 2>&1").c_str()) == 0) return;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    throw std::runtime_error(who + " failed: " + text.str());
}

// The numbered WAV files that a voice wrote into `scratch`, read and removed.
std::vector<Pcm> takeWavs(size_t count, const std::filesystem::path& scratch) {
    std::vector<Pcm> sounds;
    // Numbers are positions in the batch, not in the caller's full list of lines. Removing each
    // file keeps a later batch in the same folder from finding an old sound under its number.
    for (size_t i = 0; i < count; ++i) {
        std::filesystem::path wav = scratch / (std::to_string(i) + ".wav");
        sounds.push_back(readWav(wav));
        std::filesystem::remove(wav);
    }
    return sounds;
}

std::vector<Pcm> speakWithFestival(const std::vector<const VoiceLine*>& lines, const std::filesystem::path& scratch) {
    if (!festivalInstalled())
        throw std::runtime_error(std::string("Festival's voice was chosen, but festival or its voice ") + kFestivalVoice +
                                 " is not installed (make deps installs festival and festvox-us-slt-hts)");
    std::filesystem::path script = scratch / "lines.scm";
    {
        // The inner block closes the stream, so the whole script is on disk before festival reads
        // it.
        std::ofstream out(script);
        // The voice has to be selected before the utterances, which are synthesised with whichever
        // voice is current.
        out << "(voice_" << kFestivalVoice << ")\n";
        for (size_t i = 0; i < lines.size(); ++i)
            out << "(utt.save.wave (utt.synth (Utterance Text " << schemeString(lines[i]->text) << ")) "
                << schemeString((scratch / (std::to_string(i) + ".wav")).string()) << " 'riff)\n";
    }
    runVoice("festival", "festival -b " + shellQuoted(script.string()), scratch / "festival.log");
    return takeWavs(lines.size(), scratch);
}

// Hands all lines over in one JSON request. Tempo and take travel with each line, which is why
// prepareSpeech leaves Piper's tempo alone.
std::vector<Pcm> speakWithPiper(const std::vector<const VoiceLine*>& lines, const Voice& voice,
                                const std::filesystem::path& scratch) {
    if (!std::filesystem::exists(ASSETGEN_PIPER_PYTHON))
        throw std::runtime_error(std::string("Piper's voice was chosen, but its runtime ") + ASSETGEN_PIPER_PYTHON +
                                 " is not installed (make deps makes it; VOICE=festival chooses Festival's voice instead)");
    nlohmann::json request = {{"lines", nlohmann::json::array()}};
    for (size_t i = 0; i < lines.size(); ++i)
        request["lines"].push_back(
            {{"text", lines[i]->text}, {"tempo", lines[i]->tempo}, {"take", lines[i]->take},
             {"wav", (scratch / (std::to_string(i) + ".wav")).string()}});
    std::filesystem::path requestFile = scratch / "lines.json";
    // The temporary stream is closed at the end of this statement, before the command that reads
    // the file starts.
    std::ofstream(requestFile) << request.dump();
    std::string command = shellQuoted(ASSETGEN_PIPER_PYTHON) + " " + shellQuoted(ASSETGEN_PIPER_SCRIPT) + " --voice " +
                          shellQuoted(ASSETGEN_PIPER_VOICE);
    if (!voice.modelDir.empty()) command += " --model-dir " + shellQuoted(voice.modelDir.string());
    runVoice("piper", command + " " + shellQuoted(requestFile.string()), scratch / "piper.log");
    return takeWavs(lines.size(), scratch);
}

#ifdef ASSETGEN_HAVE_FLITE
Pcm speakWithFlite(const std::string& text) {
    // flite keeps global state: one line at a time.
    static std::mutex fliteLock;
    // Taken before the static voice below is set up, so initialisation and synthesis both happen
    // under the lock.
    std::lock_guard<std::mutex> guard(fliteLock);
    static cst_voice* voice = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
    if (!wave) throw std::runtime_error("flite cannot say \"" + text + "\"");
    Pcm pcm;
    pcm.rate = wave->sample_rate;
    pcm.channels = wave->num_channels;
    // flite counts samples per channel, so the interleaved total is the product of the two.
    pcm.samples.resize(size_t(wave->num_samples) * wave->num_channels);
    // Scales 16-bit samples to the range from -1 to just below 1: -32768 becomes -1 and 16384
    // becomes 0.5.
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = wave->samples[i] / 32768.f;
    delete_wave(wave);
    return pcm;
}
#endif

constexpr const char* kNoFlite = "flite is not installed (make deps installs flite1-dev)";

constexpr int kMostTakes = 99;

// Reads "say", "engine", "tempo" and "take" from one object of a recipe into `line`; `voice` is the
// voice it is for, when it is one voice's object.
void readLine(const nlohmann::json& values, const Voice::Kind* voice, const std::string& where, VoiceLine& line) {
    const bool engineAllowed = voice && *voice == Voice::Kind::Festival, takeAllowed = voice && *voice == Voice::Kind::Piper;
    if (values.contains("say")) {
        if (!values["say"].is_string() || values["say"].get<std::string>().empty())
            throw std::runtime_error(where + "\"say\" must be a text");
        line.text = values["say"].get<std::string>();
    }
    if (values.contains("engine")) {
        if (!engineAllowed) throw std::runtime_error(where + "\"engine\" is Festival's alone: give it in \"festival\"");
        // A value that is not a string also compares unequal and gets this same message.
        if (values["engine"] != "flite") throw std::runtime_error(where + "\"engine\" can only be \"flite\"");
        line.engine = Engine::Flite;
    }
    if (values.contains("tempo")) {
        if (!values["tempo"].is_number() || !(values["tempo"].get<double>() >= 0.5 && values["tempo"].get<double>() <= 2))
            throw std::runtime_error(where + "\"tempo\" must be a number from 0.5 to 2");
        line.tempo = values["tempo"].get<double>();
    }
    if (values.contains("take")) {
        if (!takeAllowed) throw std::runtime_error(where + "\"take\" is Piper's alone: give it in \"piper\"");
        // The JSON parser stores 2.0 as a floating-point number, so it is refused although its
        // value is whole.
        if (!values["take"].is_number_integer() || values["take"].get<int>() < 1 || values["take"].get<int>() > kMostTakes)
            throw std::runtime_error(where + "\"take\" must be a whole number from 1 to " + std::to_string(kMostTakes));
        line.take = values["take"].get<int>();
    }
}

}  // namespace

Voice voiceNamed(const std::string& name, const std::filesystem::path& modelDir) {
    if (name == "piper") return {Voice::Kind::Piper, modelDir};
    if (name == "festival" && modelDir.empty()) return {Voice::Kind::Festival, {}};
    if (name == "festival") throw std::runtime_error("a voice model folder is for Piper's voice, not Festival's");
    throw std::runtime_error("no voice \"" + name + "\": the voices are piper and festival");
}

VoiceLine voiceLineOf(const Recipe& recipe, const Voice& voice, const std::filesystem::path& outFile) {
    const nlohmann::json& entry = recipe.entry;
    VoiceLine common;
    common.outFile = outFile;
    readLine(entry, nullptr, recipe.origin + ": ", common);
    // The top level needs its own "say" even when both voices' objects give one.
    if (common.text.empty()) throw std::runtime_error(recipe.origin + ": \"say\" must be a text");
    // Both voices' settings are read, so that a mistake in either is found whichever voice speaks.
    VoiceLine chosen;
    for (Voice::Kind kind : {Voice::Kind::Piper, Voice::Kind::Festival}) {
        const char* name = kind == Voice::Kind::Piper ? "piper" : "festival";
        // Each voice starts from a fresh copy of the common settings, so nothing set for Piper
        // leaks into Festival's line. With "tempo" 0.9 at the top and "engine": "flite" under
        // "festival", Festival's line is flite at 0.9 and Piper's is Piper at 0.9.
        VoiceLine line = common;
        // Set before the voice's object is read, so that "engine": "flite" can replace it.
        line.engine = kind == Voice::Kind::Piper ? Engine::Piper : Engine::Festival;
        if (entry.contains(name)) {
            if (!entry[name].is_object()) throw std::runtime_error(recipe.origin + ": \"" + name + "\" must be an object");
            readLine(entry[name], &kind, recipe.origin + ", " + name + ": ", line);
        }
        if (kind == voice.kind) chosen = line;
    }
    return chosen;
}

std::string voiceName(Engine engine) {
    switch (engine) {
    case Engine::Piper: return "piper/" + std::filesystem::path(piperVoice().at("model").get<std::string>()).stem().string();
    case Engine::Festival: return std::string("festival/") + kFestivalVoice;
    case Engine::Flite: return "flite/cmu_us_slt";
    }
    return {};
}

std::string voiceFingerprint(Engine engine) {
    // The parsed JSON is dumped again rather than hashed as text, so changing a value alters the
    // fingerprint while changing only the file's spacing does not.
    return engine == Engine::Piper ? voiceName(engine) + piperVoice().dump() : voiceName(engine);
}

std::vector<Pcm> synthesise(const std::vector<VoiceLine>& lines, const Voice& voice, const std::filesystem::path& scratch) {
    std::vector<Pcm> sounds(lines.size());
    for (Engine engine : {Engine::Piper, Engine::Festival}) {
        std::vector<const VoiceLine*> batch;
        // The index in `lines` of each batch entry. For engines Festival, Flite, Festival the
        // places are 0 and 2, so the batch's second sound lands in sounds[2].
        std::vector<size_t> places;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].engine == engine) batch.push_back(&lines[i]), places.push_back(i);
        // An engine that no line uses is never started, so it need not be installed.
        if (batch.empty()) continue;
        std::filesystem::create_directories(scratch);
        std::vector<Pcm> spoken = engine == Engine::Piper ? speakWithPiper(batch, voice, scratch) : speakWithFestival(batch, scratch);
        for (size_t i = 0; i < places.size(); ++i) sounds[places[i]] = std::move(spoken[i]);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].engine != Engine::Flite) continue;
#ifdef ASSETGEN_HAVE_FLITE
        sounds[i] = speakWithFlite(lines[i].text);
#else
        // Thrown only when a line really asks for flite; other packs build without it.
        throw std::runtime_error(kNoFlite);
#endif
    }
    return sounds;
}

void prepareSpeech(Pcm& pcm, const VoiceLine& line) {
    repairClipping(pcm);  // the synthesiser saturates on some loud words
    removeRumble(pcm);
    // Skipped at tempo 1 because changeTempo's windowing would alter the samples even then. At
    // 0.5, 48000 frames become 96000.
    if (line.tempo != 1 && line.engine != Engine::Piper) pcm = changeTempo(pcm, line.tempo);
}

Trim finishSpeech(Pcm& pcm) {
    Trim trim = trimSilence(pcm);
    normaliseLoudness(pcm, kSpeechLufs, kSpeechPeak);
    return trim;
}

std::vector<double> speakBatch(const std::vector<VoiceLine>& lines, const Voice& voice, const std::filesystem::path& scratch) {
    // All sounds are made before the first clip is written, so a voice that fails leaves no output
    // file touched.
    std::vector<Pcm> sounds = synthesise(lines, voice, scratch);
    std::vector<double> durations;
    for (size_t i = 0; i < lines.size(); ++i) {
        prepareSpeech(sounds[i], lines[i]);
        finishSpeech(sounds[i]);
        writeOgg(sounds[i], lines[i].outFile, kSpeechQuality);
        // Taken after the tempo change and the trim, so it is the length of the clip as written.
        durations.push_back(sounds[i].duration());
    }
    return durations;
}

}  // namespace assetgen
