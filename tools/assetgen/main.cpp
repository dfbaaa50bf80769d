// assetgen: builds the asset pack from content/ (incrementally, on all cores) or checks a built pack.
//
//   assetgen --content DIR --out DIR [--jobs N] [--voice piper|festival] [--voice-model DIR]
//   assetgen --check DIR
//   assetgen --sheet DIR OUT.png [--prefix ID-PREFIX]
#include "ContactSheet.h"
#include "PackBuilder.h"
#include "PackCheck.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Status 2 marks a command line that cannot be used; a failed build or a pack with problems gives
// 1.
int usage() {
    std::fprintf(stderr, "usage: assetgen --content DIR --out DIR [--jobs N] [--voice piper|festival] [--voice-model DIR]\n"
                         "       assetgen --check DIR\n"
                         "       assetgen --sheet DIR OUT.png [--prefix ID-PREFIX]\n");
    return 2;
}

int check(const std::string& packDir) {
    std::vector<std::string> problems = assetgen::checkPack(packDir);
    for (const auto& problem : problems) std::fprintf(stderr, "%s: %s\n", packDir.c_str(), problem.c_str());
    // Measured and printed even when problems were found, so the loudness summary is there for a
    // failing pack too.
    assetgen::LoudnessRange loudness = assetgen::speechLoudness(packDir);
    std::printf("spoken clips: %zu, loudest 200 ms from %.1f to %.1f LUFS (+-%.1f LU)\n", loudness.clips,
                loudness.quietest, loudness.loudest, loudness.spread());
    if (problems.empty()) std::printf("asset pack %s: no problems\n", packDir.c_str());
    return problems.empty() ? 0 : 1;
}

int build(assetgen::BuildOptions options) {
    // A steady clock, so a change of the system time during a long build does not distort the
    // reported seconds.
    auto start = std::chrono::steady_clock::now();
    assetgen::BuildReport report = assetgen::buildPack(options);
    for (const auto& error : report.errors) std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    // One failed recipe fails the whole run, and the summary below is then not printed.
    if (!report.errors.empty()) {
        std::fprintf(stderr, "assetgen: %zu recipe(s) failed; the pack was not updated\n", report.errors.size());
        return 1;
    }
    if (!report.drawingFonts.empty()) {
        std::string fonts;
        // Puts the separator before every name but the first: A and B give "A, B".
        for (const auto& font : report.drawingFonts) fonts += (fonts.empty() ? "" : ", ") + font;
        std::printf("pictures drawn with %s\n", fonts.c_str());
    }
    if (!report.voice.empty()) std::printf("words spoken by %s\n", report.voice.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Megabytes are decimal: 2500000 bytes print as 2.5 MB.
    std::printf("asset pack: %zu sprites, %zu clips, %zu fonts, %.1f MB; %zu built, %zu up to date, %.1f s\n",
                report.sprites, report.clips, report.fonts, report.bytes / 1e6, report.built, report.upToDate, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::BuildOptions options;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed.
    options.jobs = std::max(1u, std::thread::hardware_concurrency());
    // Asks about stderr, so redirecting stdout alone does not change the answer.
    options.onTerminal = isatty(STDERR_FILENO);
    std::string checkDir, sheetDir, sheetFile, prefix, voice = "piper", modelDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value matches no branch and ends in the usage text. A
        // repeated option keeps its last value, and a job count that is not a positive number,
        // such as "abc" or -4, becomes 1.
        bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) options.contentDir = argv[++i];
        else if (arg == "--out" && hasValue) options.packDir = argv[++i];
        else if (arg == "--check" && hasValue) checkDir = argv[++i];
        else if (arg == "--sheet" && i + 2 < argc) sheetDir = argv[++i], sheetFile = argv[++i];
        else if (arg == "--prefix" && hasValue) prefix = argv[++i];
        else if (arg == "--voice" && hasValue) voice = argv[++i];
        else if (arg == "--voice-model" && hasValue) modelDir = argv[++i];
        else if (arg == "--jobs" && hasValue) options.jobs = unsigned(std::max(1, std::atoi(argv[++i])));
        else return usage();
    }
    try {
        // Checking wins over the contact sheet, and both win over building; options meant for the
        // other modes are then ignored.
        if (!checkDir.empty()) return check(checkDir);
        if (!sheetDir.empty()) {
            assetgen::drawContactSheet(sheetDir, prefix, sheetFile);
            return 0;
        }
        if (options.contentDir.empty() || options.packDir.empty()) return usage();
        // Resolved only for a build, so a wrong --voice does not stop --check or --sheet. An
        // unknown name throws and ends below with status 1, not with the usage text.
        options.voice = assetgen::voiceNamed(voice, modelDir);
        return build(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
