/*
 * Builds one clip from its recipe and reports how long it lasts. buildClip looks for a recording
 * first, then an effect, then music; copyRecording handles the recording, while the other two are
 * generated as samples and encoded. A standard exception on the way leaves as a std::runtime_error
 * that starts with the recipe's origin.
 */
#include "ClipBuilder.h"

#include "Music.h"
#include "OggWriter.h"
#include "Pcm.h"
#include "Synth.h"

#include <stdexcept>

namespace assetgen {

namespace {

constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.1f;

double copyRecording(const std::filesystem::path& source, const std::filesystem::path& outFile) {
    std::filesystem::create_directories(outFile.parent_path());
    if (source.extension() == ".ogg") {
        // An Ogg source is copied as it is, not encoded again, so no samples are at hand and the
        // duration comes from the file.
        double duration = oggDuration(source);
        std::filesystem::copy_file(source, outFile, std::filesystem::copy_options::overwrite_existing);
        return duration;
    }
    if (source.extension() == ".wav") {
        Pcm pcm = readWav(source);
        writeOgg(pcm, outFile, kEffectQuality);
        return pcm.duration();
    }
    throw std::runtime_error(source.string() + ": a recording must be .ogg or .wav");
}

}  // namespace

// A recipe with both "say" and "file" is not spoken: its recording wins.
bool isSpoken(const Recipe& recipe) { return recipe.entry.contains("say") && !recipe.entry.contains("file"); }

double buildClip(const Recipe& recipe, const std::filesystem::path& contentDir, const std::filesystem::path& outFile) {
    try {
        if (recipe.entry.contains("file")) return copyRecording(contentDir / recipe.entry["file"].get<std::string>(), outFile);
        if (recipe.entry.contains("effect")) {
            Pcm pcm = synthesiseEffect(recipe.entry["effect"].get<std::string>());
            writeOgg(pcm, outFile, kEffectQuality);
            return pcm.duration();
        }
        if (recipe.entry.contains("music")) {
            Pcm pcm = composeLoop(recipe.entry["music"]);
            writeOgg(pcm, outFile, kMusicQuality);
            return pcm.duration();
        }
        // Thrown inside the try block, so this message gets the origin in front as well.
        throw std::runtime_error("a clip needs one of say, effect, music, file");
    } catch (const std::exception& e) {
        throw std::runtime_error(recipe.origin + ": " + e.what());
    }
}

}  // namespace assetgen
