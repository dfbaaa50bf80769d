/*
 * Compares the fingerprint of each recipe with the state of earlier builds, makes the assets that
 * differ and then writes the pack's index. buildPack first plans on one thread, turning stale
 * recipes into jobs; spoken clips are gathered on the way and cut into batches afterwards. runJobs
 * works through the jobs on several threads, which report back through the `finished` callback
 * into the build state and the `facts` map. Only when the pool ends without errors is pack.json
 * written and are leftover files deleted. Problems met while planning are thrown; those met inside
 * a job are collected in the report.
 */
#include "PackBuilder.h"

#include "BuildState.h"
#include "ClipBuilder.h"
#include "EmojiArt.h"
#include "FontFiles.h"
#include "Painter.h"
#include "PictureBuilder.h"
#include "PackWriter.h"
#include "Progress.h"
#include "Recipes.h"
#include "SourceHash.h"
#include "Voices.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace assetgen {

namespace {

constexpr size_t kLinesPerVoice = 24;  // one start of Piper or Festival is shared by this many words

// The pack-relative file of an asset: its id as a path, with characters that file systems or
// archive tools dislike replaced.
std::string fileFor(const Recipe& recipe, const std::string& extension) {
    // A sprite with the id "animals/polar bear" and the extension ".svg" becomes
    // "sprites/animals/polar_bear.svg". The mapping is not one to one: "a b" and "a_b" both give
    // "a_b", which buildPack refuses when it plans the files.
    const char* folder = recipe.kind == AssetKind::Sprite ? "sprites/" : recipe.kind == AssetKind::Clip ? "clips/" : "fonts/";
    std::string path = recipe.id;
    for (char& c : path)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '.')) c = '_';
    return folder + path + extension;
}

// Size and modification time stand in for the content, so large sources need not be read on each
// build. An absent file gives "missing" instead of an exception, and its later arrival changes the
// fingerprint.
std::string stampOf(const std::filesystem::path& file) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    auto time = std::filesystem::last_write_time(file, error);
    if (error) return "missing";
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

// The prefix keeps the kinds apart, so a sprite and a clip may share an id: "sprite:dog" and
// "clip:dog" are separate entries in the build state and in `facts`.
std::string keyOf(const Recipe& recipe) {
    return (recipe.kind == AssetKind::Sprite ? "sprite:" : recipe.kind == AssetKind::Clip ? "clip:" : "font:") + recipe.id;
}

// One unit of work for the pool: builds one or more assets and records them.
struct Job {
    std::function<void()> run;
    std::string label;
    // How many progress steps the job is worth; a batch of spoken clips counts each of its words.
    size_t assets = 1;
};

// Returns only after every worker has ended, so jobs may refer to the caller's local variables.
// The calling thread is a worker too: 4 threads start 3 more, and 0 or 1 start none.
void runJobs(std::vector<Job>& jobs, unsigned threads, Progress& progress, std::vector<std::string>& errors) {
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and a worker that finishes
        // early simply takes the next job.
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i].run();
            } catch (const std::exception& e) {
                // An exception that left a thread would end the process, so it becomes a line of
                // text here and the worker carries on with the next job.
                std::lock_guard<std::mutex> guard(errorLock);
                errors.push_back(e.what());
            }
            // Failed jobs step as well, so the progress still reaches its total.
            for (size_t a = 0; a < jobs[i].assets; ++a) progress.step(jobs[i].label);
        }
        releaseThreadFonts();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    worker();
    for (auto& thread : pool) thread.join();
}

// The fonts pango really uses for the pictures; a substitute would change every picture, so it
// fails the build.
std::vector<std::string> checkDrawingFonts() {
    std::vector<std::string> used;
    for (const char* wanted : {"Comic Neue Bold"}) {
        used.push_back(resolvedFontName(std::string(wanted) + " 100px"));
        // Only the beginning has to match: "Comic Neue Bold" followed by a size passes, another
        // family's name does not.
        if (used.back().rfind(wanted, 0) != 0)
            throw std::runtime_error(std::string("pango draws \"") + wanted + "\" with \"" + used.back() + "\": install the font");
    }
    return used;
}

}  // namespace

BuildReport buildPack(const BuildOptions& options) {
    BuildReport report;
    Manifest manifest = loadManifest(options.contentDir);
    BuildState state(options.packDir);

    std::map<std::string, nlohmann::json> facts;  // by key
    std::mutex factsLock;
    // Jobs call this from worker threads once their output is written. A job that throws never
    // gets here, so its new fingerprint is not recorded.
    auto finished = [&](const Recipe& recipe, const std::string& fingerprint, const nlohmann::json& assetFacts) {
        state.record(keyOf(recipe), fingerprint, assetFacts);
        std::lock_guard<std::mutex> guard(factsLock);
        facts[keyOf(recipe)] = assetFacts;
    };

    std::vector<Job> jobs;
    // Points into manifest.recipes, which must therefore not change until the jobs are done. The
    // string is the recipe's fingerprint.
    std::vector<std::pair<const Recipe*, std::string>> toSpeak;
    // The pack-relative files of all recipes, up to date or not: first a check for duplicates, at
    // the end the list of files to keep.
    std::set<std::string> files;
    bool drawing = false;
    std::set<std::string> voices;
    for (const Recipe& recipe : manifest.recipes) {
        std::string file, fingerprint;
        const nlohmann::json& entry = recipe.entry;
        if (recipe.kind == AssetKind::Sprite) {
            try {
                file = fileFor(recipe, pictureIsVector(recipe) ? ".svg" : ".png");
            } catch (const std::exception& e) {
                throw std::runtime_error(recipe.origin + ": " + e.what());
            }
            // The icon set's version goes into every sprite's fingerprint, so a new set redraws
            // all pictures, including those without an emoji.
            fingerprint = std::string("picture ") + kPictureCodeHash + entry.dump() + emojiArtVersion();
            // The entry holds only the file's name; without the stamp an edited source would go
            // unnoticed.
            if (entry.contains("file")) fingerprint += stampOf(manifest.contentDir / entry["file"].get<std::string>());
        } else if (recipe.kind == AssetKind::Clip) {
            file = fileFor(recipe, ".ogg");
            fingerprint = std::string("clip ") + kSoundCodeHash;
            if (isSpoken(recipe)) {
                // What the voice is asked to say, not the whole entry: another voice's settings change nothing.
                VoiceLine line = voiceLineOf(recipe, options.voice, {});
                voices.insert(voiceName(line.engine));
                // The line breaks keep neighbouring values apart, so that a text ending in a digit
                // cannot run into the tempo after it.
                fingerprint += line.text + '\n' + std::to_string(line.tempo) + '\n' + std::to_string(line.take) + '\n' +
                               voiceFingerprint(line.engine);
            } else {
                fingerprint += entry.dump();
                if (entry.contains("file")) fingerprint += stampOf(manifest.contentDir / entry["file"].get<std::string>());
            }
        } else {
            std::filesystem::path source = findFontFile(entry.at("family").get<std::string>(), entry.at("style").get<std::string>());
            // A font keeps the name of its installed file rather than one made from its id, so two
            // recipes for the same font file collide below.
            file = "fonts/" + source.filename().string();
            fingerprint = "font " + source.string() + stampOf(source);
        }
        // Two jobs could otherwise write the same file at the same time, and pack.json would list
        // it for two assets.
        if (!files.insert(file).second) throw std::runtime_error(recipe.origin + ": its file " + file + " is also another asset's");
        fingerprint = fingerprintOf(fingerprint);
        // The file name is compared too, because a fingerprint does not contain it as such. Facts
        // without a "file" yield an empty name and lead to a rebuild.
        if (auto kept = state.upToDate(keyOf(recipe), fingerprint); kept && kept->value("file", "") == file) {
            facts[keyOf(recipe)] = *kept;
            ++report.upToDate;
            continue;
        }
        // Counted when planned, not when done: this is also the progress total, and it includes
        // assets whose job then fails.
        ++report.built;
        std::filesystem::path out = options.packDir / file;
        if (recipe.kind == AssetKind::Sprite) {
            drawing = true;
            // `file`, `fingerprint` and `out` are copied because they end with this turn of the
            // loop, long before the job runs. What is captured by reference lives until buildPack
            // returns.
            jobs.push_back({[&, r = &recipe, file, fingerprint, out] {
                                PictureSize size = buildPicture(*r, manifest.contentDir, out);
                                finished(*r, fingerprint,
                                         {{"file", file}, {"width", size.width}, {"height", size.height}, {"density", size.density}});
                            },
                            recipe.id});
        } else if (recipe.kind == AssetKind::Clip && isSpoken(recipe)) {
            // Only queued here, since the batch size depends on how many clips there are in total.
            toSpeak.push_back({&recipe, fingerprint});
        } else if (recipe.kind == AssetKind::Clip) {
            jobs.push_back({[&, r = &recipe, file, fingerprint, out] {
                                double duration = buildClip(*r, manifest.contentDir, out);
                                finished(*r, fingerprint, {{"file", file}, {"duration", duration}});
                            },
                            recipe.id});
        } else {
            std::filesystem::path source = findFontFile(entry["family"].get<std::string>(), entry["style"].get<std::string>());
            jobs.push_back({[&, r = &recipe, file, fingerprint, out, source] {
                                std::filesystem::create_directories(out.parent_path());
                                // A rebuild usually finds the earlier copy in place, and copy_file
                                // would fail on it without this option.
                                std::filesystem::copy_file(source, out, std::filesystem::copy_options::overwrite_existing);
                                finished(*r, fingerprint, {{"file", file}});
                            },
                            recipe.id});
        }
    }
    // Spoken clips in batches, enough of them to keep every thread busy.
    size_t batchSize = std::clamp<size_t>((toSpeak.size() + options.jobs - 1) / std::max(1u, options.jobs), 1, kLinesPerVoice);
    // With 8 jobs, 100 words give (100 + 7) / 8 = 13 to a batch and 8 batches; 400 words would
    // give 50, are held to 24 and make 17 batches. The last batch may be shorter.
    for (size_t first = 0; first < toSpeak.size(); first += batchSize) {
        size_t count = std::min(batchSize, toSpeak.size() - first);
        // Named after the index of its first word, so batches running side by side never share a
        // folder.
        std::filesystem::path scratch = options.packDir / ".assetgen" / ("voice-" + std::to_string(first));
        jobs.push_back({[&, first, count, scratch] {
                            std::vector<VoiceLine> lines;
                            for (size_t i = first; i < first + count; ++i) {
                                const Recipe& r = *toSpeak[i].first;
                                // Gives the same path that was checked for duplicates during
                                // planning, as both come from fileFor with ".ogg".
                                lines.push_back(voiceLineOf(r, options.voice, options.packDir / fileFor(r, ".ogg")));
                            }
                            std::vector<double> durations;
                            try {
                                durations = speakBatch(lines, options.voice, scratch);
                            } catch (const std::exception& e) {
                                // One failure fails the whole batch, and none of its words is
                                // recorded. The message names the first word's recipe only, which
                                // need not be the one at fault.
                                throw std::runtime_error(toSpeak[first].first->origin + " and the words after it: " + e.what());
                            }
                            std::filesystem::remove_all(scratch);
                            for (size_t i = 0; i < count; ++i) {
                                const Recipe& r = *toSpeak[first + i].first;
                                // Relies on speakBatch returning the durations in the order of
                                // `lines`.
                                finished(r, toSpeak[first + i].second, {{"file", fileFor(r, ".ogg")}, {"duration", durations[i]}});
                            }
                        },
                        "voices from " + toSpeak[first].first->id, count});
    }

    // Runs before the pool starts, so a substituted font ends the build before any picture is
    // drawn.
    if (drawing) report.drawingFonts = checkDrawingFonts();
    if (!toSpeak.empty())
        for (const std::string& speaker : voices) report.voice += (report.voice.empty() ? "" : " and ") + speaker;
    Progress progress(report.built, options.onTerminal);
    runJobs(jobs, options.jobs, progress, report.errors);
    progress.finish();

    std::vector<std::string> keys;
    for (const Recipe& recipe : manifest.recipes) keys.push_back(keyOf(recipe));
    // Comes before the error check, so that a build with failures still saves the state of the
    // assets that did finish.
    state.save(keys);
    // Leaves the previous pack.json, layouts and files as they are; the counts by kind and the
    // byte total stay 0.
    if (!report.errors.empty()) return report;

    nlohmann::json pack = {{"pixelsPerUnit", manifest.pixelsPerUnit},
                           {"sprites", nlohmann::json::array()},
                           {"clips", nlohmann::json::array()},
                           {"fonts", nlohmann::json::array()},
                           {"settings", manifest.settings}};
    for (const Recipe& recipe : manifest.recipes) {
        // Without errors every recipe has its facts, either kept or from `finished`. Walking the
        // manifest makes the order independent of which job ended first.
        const nlohmann::json& f = facts.at(keyOf(recipe));
        if (recipe.kind == AssetKind::Sprite) {
            nlohmann::json sprite = {
                {"id", recipe.id}, {"name", recipe.name}, {"file", f["file"]}, {"width", f["width"]}, {"height", f["height"]}};
            // A bitmap drawn denser than its size keeps its size in the world.
            const double density = f.value("density", 1.0);
            // With 100 pixels per unit and density 2 the sprite gets 200, so 400 pixels span 2
            // units, just as 200 pixels do at density 1. Sprites that follow the pack's own value
            // carry no entry.
            if (recipe.entry.contains("pixelsPerUnit") || density != 1)
                sprite["pixelsPerUnit"] = recipe.entry.value("pixelsPerUnit", double(manifest.pixelsPerUnit)) * density;
            pack["sprites"].push_back(sprite);
            ++report.sprites;
        } else if (recipe.kind == AssetKind::Clip) {
            pack["clips"].push_back({{"id", recipe.id}, {"name", recipe.name}, {"file", f["file"]}, {"duration", f["duration"]}});
            ++report.clips;
        } else {
            pack["fonts"].push_back({{"id", recipe.id}, {"file", f["file"]}});
            ++report.fonts;
        }
        std::error_code error;
        report.bytes += std::filesystem::file_size(options.packDir / f["file"].get<std::string>(), error);
    }
    writePackFile(options.packDir, pack);
    copyLayouts(manifest.contentDir, options.packDir);
    // Deleting comes last, once the new pack.json no longer names the old files; a failure before
    // this point leaves only surplus files behind.
    removeStaleFiles(options.packDir, files);
    return report;
}

}  // namespace assetgen
