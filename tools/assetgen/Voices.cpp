#include "Voices.h"

#include "OggWriter.h"
#include "Pcm.h"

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
constexpr float kSpeechRms = 0.12f;     // about -18 dBFS while speaking
constexpr float kSpeechPeak = 0.89f;    // -1 dBFS
constexpr float kSpeechQuality = 0.2f;  // Vorbis quality: clear speech, small files

bool festivalInstalled() {
    static const bool installed = [] {
        if (std::system("command -v festival >/dev/null 2>&1") != 0) return false;
        for (const char* root : {"/usr/share/festival/voices/us/", "/usr/lib/festival/voices/us/"})
            if (std::filesystem::exists(std::string(root) + kFestivalVoice)) return true;
        return false;
    }();
    return installed;
}

std::string schemeString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void finishClip(Pcm& pcm, const std::filesystem::path& outFile) {
    repairClipping(pcm);  // the synthesiser saturates on some loud words
    trimSilence(pcm);
    normaliseLoudness(pcm, kSpeechRms, kSpeechPeak);
    writeOgg(pcm, outFile, kSpeechQuality);
}

std::vector<double> speakWithFestival(const std::vector<VoiceLine>& lines, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    std::filesystem::path script = scratch / "lines.scm", log = scratch / "festival.log";
    {
        std::ofstream out(script);
        out << "(voice_" << kFestivalVoice << ")\n";
        for (size_t i = 0; i < lines.size(); ++i)
            out << "(utt.save.wave (utt.synth (Utterance Text " << schemeString(lines[i].text) << ")) "
                << schemeString((scratch / (std::to_string(i) + ".wav")).string()) << " 'riff)\n";
    }
    std::string command = "festival -b " + shellQuoted(script.string()) + " >" + shellQuoted(log.string()) + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        throw std::runtime_error("festival failed: " + text.str());
    }
    std::vector<double> durations;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::filesystem::path wav = scratch / (std::to_string(i) + ".wav");
        Pcm pcm = readWav(wav);
        finishClip(pcm, lines[i].outFile);
        durations.push_back(pcm.duration());
        std::filesystem::remove(wav);
    }
    return durations;
}

#ifdef ASSETGEN_HAVE_FLITE
std::vector<double> speakWithFlite(const std::vector<VoiceLine>& lines) {
    // flite keeps global state: one line at a time.
    static std::mutex fliteLock;
    std::lock_guard<std::mutex> guard(fliteLock);
    static cst_voice* voice = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    std::vector<double> durations;
    for (const VoiceLine& line : lines) {
        cst_wave* wave = flite_text_to_wave(line.text.c_str(), voice);
        if (!wave) throw std::runtime_error("flite cannot say \"" + line.text + "\"");
        Pcm pcm;
        pcm.rate = wave->sample_rate;
        pcm.channels = wave->num_channels;
        pcm.samples.resize(size_t(wave->num_samples) * wave->num_channels);
        for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = wave->samples[i] / 32768.f;
        delete_wave(wave);
        finishClip(pcm, line.outFile);
        durations.push_back(pcm.duration());
    }
    return durations;
}
#endif

}  // namespace

std::string voiceName() {
    if (festivalInstalled()) return std::string("festival/") + kFestivalVoice;
#ifdef ASSETGEN_HAVE_FLITE
    return "flite/cmu_us_slt";
#else
    throw std::runtime_error("no voice: install festival and festvox-us-slt-hts (or build with flite)");
#endif
}

std::vector<double> speakBatch(const std::vector<VoiceLine>& lines, const std::filesystem::path& scratch) {
    if (festivalInstalled()) return speakWithFestival(lines, scratch);
#ifdef ASSETGEN_HAVE_FLITE
    return speakWithFlite(lines);
#else
    (void)scratch;
    throw std::runtime_error("no voice: install festival and festvox-us-slt-hts (or build with flite)");
#endif
}

}  // namespace assetgen
