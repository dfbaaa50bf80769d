/*
 * Reads a finished pack back from disk and lists what is wrong with it in plain sentences. Checker
 * first takes in the sprites, clips and fonts of pack.json, testing each file on the way and
 * remembering ids, names, order and durations. The later checks compare those records with the
 * tables below and with each other, so they must run after the reading. A problem is noted and the
 * check goes on, so that one run shows as many as it can. speechLoudness opens the pack by itself
 * and can be used without the rest.
 */
#include "PackCheck.h"

#include "Loudness.h"
#include "OggWriter.h"
#include "Painter.h"
#include "SvgRender.h"
#include "platform/PackPath.h"
#include "platform/SvgCheck.h"

#include <nlohmann/json.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace assetgen {

namespace {

// Folder names under phonics/letters/, unlike the sprites and clips in letters/, which are
// numbered 0 to 25.
const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
const char* const kColours[] = {"red", "blue", "green", "brown", "orange", "pink", "purple", "yellow", "white", "black"};
const char* const kShapes[] = {"circle", "square", "rectangle", "triangle", "star",
                               "oval", "heart", "diamond", "crescent", "hexagon"};
// The order counts here: the sprites in professions/ must follow it exactly.
const char* const kProfessions[] = {"astronaut", "businessman", "chef", "cleaner", "policeman", "nurse",
                                    "doctor", "farmer", "firefighter", "artist", "pilot", "postman",
                                    "singer", "photographer", "waiter", "magician"};
// These must be present in count/, in any order and with others beside them; checkCategories asks
// for at least 12 pictures there.
const char* const kCountKinds[] = {"nose", "ear", "bear", "duck", "elephant", "fish", "mango", "apple", "mouse", "ball"};
const char* const kScreens[] = {"InitialisingScene", "Alphabets", "Numbers_Menu", "Numbers", "Numbers_Counting", "Colors",
                                "Shapes", "Fruits", "Vegetables", "Professions", "HouseholdItems"};
const char* const kCategories[] = {"alphabet", "numbers", "colors", "shapes", "fruits", "vegetables",
                                   "professions", "household", "counting"};
const char* const kInterface[] = {"music_on", "music_off", "home", "back", "next", "previous", "loading",
                                  "rateus_panel", "hand", "parents_gate", "star"};
// Folders whose pictures are spoken by their name from the word clip pool.
const char* const kWordFolders[] = {"phonics/", "count/", "professions/", "fruits/", "vegetables/", "household/"};
// In pixels, for the longer of width and height.
constexpr int kMinimumLongSide = 256;
// In seconds. The message in checkCategories spells the number out, so the two must be changed
// together.
constexpr double kMinimumMusic = 30;
constexpr double kLoudnessSpread = 1.5;  // LU either side of the middle

// Searching backwards from position 0 tries that one place, so the text is not scanned for later
// matches.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Holds the records of one pack and the problems found so far. Both only grow, so a Checker is
// made for a single run.
class Checker {
public:
    explicit Checker(std::filesystem::path packDir) : packDir_(std::move(packDir)) {}

    // Gives up early just when pack.json cannot be read at all. Otherwise the problems come in the
    // order of the checks, and an empty list means that none was found.
    std::vector<std::string> run() {
        std::filesystem::path file = packDir_ / "pack.json";
        std::ifstream in(file);
        if (!in) return {file.string() + ": missing or unreadable"};
        // With exceptions turned off, broken JSON comes back as a discarded value, which the next
        // line turns into a problem.
        nlohmann::json pack = nlohmann::json::parse(in, nullptr, false);
        if (pack.is_discarded() || !pack.is_object()) return {file.string() + ": not valid JSON"};
        // Written as "not above zero", so that a missing value, read as 0, is caught together with
        // a negative one.
        if (!(pack.value("pixelsPerUnit", 0.0) > 0)) problem("pixelsPerUnit is missing or not positive");
        readSprites(pack.value("sprites", nlohmann::json::array()));
        readClips(pack.value("clips", nlohmann::json::array()));
        readFonts(pack.value("fonts", nlohmann::json::array()));
        std::string store = pack.value("settings", nlohmann::json::object()).value("storeAddress", "");
        // No address is the default: the popup then offers no store page.
        if (!store.empty() && !startsWith(store, "https://")) problem("settings.storeAddress is not an https address");
        checkCategories();
        checkWordPool();
        LoudnessRange range = speechLoudness(packDir_);
        if (range.spread() > kLoudnessSpread) {
            // snprintf cuts the text at 199 characters, so very long ids shorten the message
            // instead of overrunning the buffer.
            char text[200];
            std::snprintf(text, sizeof text, "spoken clips range from %.1f LUFS (%s) to %.1f LUFS (%s), more than +-%.1f LU",
                          range.quietest, range.quietestId.c_str(), range.loudest, range.loudestId.c_str(), kLoudnessSpread);
            problem(text);
        }
        return problems_;
    }

private:
    void problem(const std::string& text) { problems_.push_back(text); }

    // Tells whether the file is worth opening; when it is not, the reason has been noted and the
    // caller skips its own checks. The path is tested before it is joined to the pack's folder, so
    // that a path leading out of the pack is not even looked up.
    bool fileOk(const std::string& id, const std::string& file) {
        if (!sprout::IsPackFile(file)) {
            problem(id + ": file \"" + file + "\" is not a path inside the pack");
            return false;
        }
        std::error_code error;
        auto size = std::filesystem::file_size(packDir_ / file, error);
        if (error) problem(id + ": file " + file + " is missing");
        else if (size == 0) problem(id + ": file " + file + " is empty");
        // Both tests are needed: on an error file_size returns the largest possible number, which
        // would pass as a size.
        return !error && size > 0;
    }

    void readSprites(const nlohmann::json& sprites) {
        for (const auto& s : sprites) {
            std::string id = s.value("id", ""), file = s.value("file", "");
            // A repeated id is still added to the order below, so the sequence checks see it twice
            // as well.
            if (!spriteIds_.insert(id).second) problem("sprite " + id + " is listed twice");
            spriteOrder_.push_back(id);
            spriteNames_[id] = s.value("name", "");
            // "fruits/apple" must be named "apple". An id without a slash must equal its name,
            // since npos + 1 wraps to 0.
            if (s.value("name", "") != id.substr(id.rfind('/') + 1)) problem("sprite " + id + ": name is not the id's last segment");
            if (!fileOk("sprite " + id, file)) continue;
            checkPicture(id, file, s.value("width", 0), s.value("height", 0));
        }
    }

    // The picture of an SVG file drawn at its size, or null after naming its problem with its line.
    Surface readVector(const std::string& id, const std::string& file) {
        std::ifstream in(packDir_ / file, std::ios::binary);
        // One byte more than the limit is read, so that a file that is too large still exceeds it
        // in memory instead of being cut to an allowed length.
        std::string text(sprout::kLargestSvgBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        const sprout::SvgCheck svg = sprout::CheckSvg(text);
        if (!svg.problem.empty()) {
            problem("sprite " + id + ": " + file + (svg.line > 0 ? ":" + std::to_string(svg.line) + ":" : "") + " the SVG " + svg.problem);
            return nullptr;
        }
        try {
            // Rounded to whole pixels and at least 1, as a width of 0.4 would otherwise round to
            // an empty picture.
            return rasterSvg(text, std::max(1, int(std::lround(svg.width))), std::max(1, int(std::lround(svg.height))));
        } catch (const std::exception& e) {
            problem("sprite " + id + ": " + file + ": " + e.what());
            return nullptr;
        }
    }

    // True when no pixel of the picture lets the background through.
    static bool opaque(cairo_surface_t* surface) {
        // Cairo must finish pending drawing before its pixels are read directly.
        cairo_surface_flush(surface);
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        // Rows are stepped by the stride in bytes, which may be more than four times the width.
        // Each pixel is one 32-bit word with alpha in its top 8 bits, so the caller must have made
        // sure of the ARGB32 format first.
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) != 255) return false;
        return true;
    }

    // Compares the decoded picture with what pack.json says and looks for a blank or cut-off
    // drawing. A wrong or small size does not end the check, so one picture can give several
    // problems.
    void checkPicture(const std::string& id, const std::string& file, int width, int height) {
        const bool vector = std::filesystem::path(file).extension() == ".svg";
        Surface surface = vector ? readVector(id, file) : Surface(cairo_image_surface_create_from_png((packDir_ / file).c_str()));
        // Null comes from readVector, which has already noted why.
        if (!surface) return;
        // For a bad PNG cairo returns a surface in an error state, not null, so the status has to
        // be asked before anything else.
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return problem("sprite " + id + ": " + file + " is not a readable PNG");
        int w = cairo_image_surface_get_width(surface.get()), h = cairo_image_surface_get_height(surface.get());
        if (w != width || h != height) problem("sprite " + id + ": pack.json says " + std::to_string(width) + "x" + std::to_string(height) + ", the file is " + std::to_string(w) + "x" + std::to_string(h));
        if (std::max(w, h) < kMinimumLongSide) problem("sprite " + id + ": smaller than " + std::to_string(kMinimumLongSide) + " px on its long side");
        // Pictures without transparency fill their frame on purpose, so the ink test does not
        // apply. The format is tested first because opaque() reads the pixels as ARGB32.
        if (cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32 || opaque(surface.get())) return;  // a background
        // In a picture 512 wide, ink from x = 10 with width 502 ends at 512 and so touches the
        // right edge.
        PixelRect ink = inkBounds(surface.get());
        if (ink.width == 0) return problem("sprite " + id + ": the picture is blank");
        // Trimmed pictures keep a transparent margin: ink on the border means something is cut off.
        if (ink.x == 0 || ink.y == 0 || ink.x + ink.width == w || ink.y + ink.height == h)
            problem("sprite " + id + ": the drawing touches the picture's edge (cut off?)");
    }

    void readClips(const nlohmann::json& clips) {
        for (const auto& c : clips) {
            std::string id = c.value("id", ""), file = c.value("file", "");
            if (!clipIds_.insert(id).second) problem("clip " + id + " is listed twice");
            clipOrder_.push_back(id);
            if (c.value("name", "") != id.substr(id.rfind('/') + 1)) problem("clip " + id + ": name is not the id's last segment");
            if (!fileOk("clip " + id, file)) continue;
            try {
                // Taken from the file itself, so a clip encoded again without an update of
                // pack.json shows up. Up to 0.05 s of difference is accepted.
                double seconds = oggDuration(packDir_ / file);
                clipDurations_[id] = seconds;
                if (std::abs(seconds - c.value("duration", 0.0)) > 0.05) problem("clip " + id + ": its duration is not the file's");
            } catch (const std::exception& e) {
                problem("clip " + id + ": " + e.what());
            }
        }
    }

    void readFonts(const nlohmann::json& fonts) {
        bool text = false;
        for (const auto& f : fonts) {
            // The id alone decides this; if the font's file is bad, fileOk notes that separately.
            text = text || f.value("id", "") == "text";
            fileOk("font " + f.value("id", ""), f.value("file", ""));
        }
        if (!text) problem("font text is missing");
    }

    // The ids under `prefix` in pack order must be exactly `wanted`, in that order.
    void expectSequence(const std::vector<std::string>& order, const std::string& kind, const std::string& prefix,
                        const std::vector<std::string>& wanted) {
        // Takes the direct children of the prefix: "letters/0" counts, "letters/0/x" does not.
        // Comparing the whole list finds missing, extra, repeated and misplaced ids in one go: 1,
        // 3, 2 fails where 1, 2, 3 is wanted.
        std::vector<std::string> found;
        for (const auto& id : order)
            if (startsWith(id, prefix) && id.find('/', prefix.size()) == std::string::npos) found.push_back(id.substr(prefix.size()));
        if (found != wanted) {
            std::string list;
            for (const auto& w : wanted) list += (list.empty() ? "" : ",") + w;
            problem(kind + " " + prefix + "*: expected exactly " + list + " in this order");
        }
    }

    // Counts at any depth below the prefix, unlike expectSequence.
    size_t countUnder(const std::string& prefix) const {
        return std::count_if(spriteOrder_.begin(), spriteOrder_.end(), [&](const std::string& id) { return startsWith(id, prefix); });
    }

    void expectAtLeast(const std::string& prefix, size_t minimum) {
        size_t count = countUnder(prefix);
        if (count < minimum)
            problem("sprites " + prefix + "*: " + std::to_string(count) + " pictures, at least " + std::to_string(minimum) + " needed");
    }

    // Both ends are included, so numbered(0, 25) gives 26 items, one for each letter.
    static std::vector<std::string> numbered(int from, int to) {
        std::vector<std::string> items;
        for (int i = from; i <= to; ++i) items.push_back(std::to_string(i));
        return items;
    }

    void checkCategories() {
        for (const char* kind : {"sprite", "clip"}) {
            // Pictures and clips are held to the same four sequences, so that the same number
            // means the same thing in both.
            const auto& order = std::string(kind) == "sprite" ? spriteOrder_ : clipOrder_;
            expectSequence(order, kind, "letters/", numbered(0, 25));
            expectSequence(order, kind, "numbers/", numbered(1, 10));
            expectSequence(order, kind, "colors/", numbered(0, 9));
            expectSequence(order, kind, "shapes/", numbered(0, 9));
        }
        expectSequence(spriteOrder_, "sprite", "numerals/", numbered(1, 10));
        // The closing slash matters: without it "phonics/numbers/1" would also count the pictures
        // of "phonics/numbers/10".
        for (const char* letter : kLetters) expectAtLeast(std::string("phonics/letters/") + letter + "/", 3);
        for (const auto& number : numbered(1, 10)) expectAtLeast("phonics/numbers/" + number + "/", 3);
        for (const char* colour : kColours) expectAtLeast(std::string("phonics/colors/") + colour + "/", 3);
        for (const char* shape : kShapes) expectAtLeast(std::string("phonics/shapes/") + shape + "/", 4);
        expectSequence(spriteOrder_, "sprite", "professions/", {std::begin(kProfessions), std::end(kProfessions)});
        for (const char* board : {"fruits/", "vegetables/", "household/"}) expectAtLeast(board, 12);
        expectAtLeast("count/", 12);
        for (const char* kind : kCountKinds)
            if (!spriteIds_.count(std::string("count/") + kind)) problem(std::string("sprite count/") + kind + " is missing");
        for (const char* screen : kScreens)
            if (!spriteIds_.count(std::string("backgrounds/") + screen)) problem(std::string("sprite backgrounds/") + screen + " is missing");
        for (const char* category : kCategories)
            if (!spriteIds_.count(std::string("categories/") + category)) problem(std::string("sprite categories/") + category + " is missing");
        for (const char* element : kInterface)
            if (!spriteIds_.count(std::string("ui/") + element)) problem(std::string("sprite ui/") + element + " is missing");
        for (const char* sound : {"sfx/click", "sfx/pop", "sfx/phonic", "sfx/tap"})
            if (!clipIds_.count(sound)) problem(std::string("clip ") + sound + " is missing");
        // A loop whose file could not be read has no duration on record; the lookup then gives 0,
        // and it is reported as too short as well.
        if (!clipIds_.count("music/loop")) problem("clip music/loop is missing");
        else if (clipDurations_["music/loop"] < kMinimumMusic) problem("clip music/loop is shorter than 30 s");
    }

    // Matches names in both directions: a picture in the word folders needs a clip in words/, and
    // a clip there needs a picture. "fruits/apple" and "count/apple" share the one clip
    // "words/apple", which is why names are compared and not ids.
    void checkWordPool() {
        std::set<std::string> words, pictured;
        // 6 is the length of "words/".
        for (const auto& id : clipOrder_)
            if (startsWith(id, "words/")) words.insert(id.substr(6));
        for (const auto& id : spriteOrder_) {
            for (const char* folder : kWordFolders) {
                if (!startsWith(id, folder)) continue;
                const std::string& name = spriteNames_[id];
                pictured.insert(name);
                if (!words.count(name)) problem("sprite " + id + ": no clip words/" + name);
            }
        }
        for (const auto& word : words)
            if (!pictured.count(word)) problem("clip words/" + word + ": no picture has this name");
    }

    std::filesystem::path packDir_;
    std::vector<std::string> problems_;
    // For lookups and finding repeats; the vectors below keep the order of pack.json, which a set
    // would lose.
    std::set<std::string> spriteIds_, clipIds_;
    std::vector<std::string> spriteOrder_, clipOrder_;
    std::map<std::string, std::string> spriteNames_;
    // In seconds, as measured from the files; clips that could not be read have no entry.
    std::map<std::string, double> clipDurations_;
};

}  // namespace

std::vector<std::string> checkPack(const std::filesystem::path& packDir) { return Checker(packDir).run(); }

// Finds the quietest and loudest spoken clip by decoding them all, so it takes much longer than
// reading pack.json. A pack that cannot be read gives a range with no clips instead of an
// exception.
LoudnessRange speechLoudness(const std::filesystem::path& packDir) {
    LoudnessRange range;
    std::ifstream in(packDir / "pack.json");
    nlohmann::json pack = nlohmann::json::parse(in, nullptr, false);
    if (!pack.is_object() || !pack.contains("clips") || !pack["clips"].is_array()) return range;
    for (const auto& clip : pack["clips"]) {
        const std::string id = clip.value("id", ""), file = clip.value("file", "");
        // Whatever is neither an effect nor music counts as speech, so a new folder of other
        // sounds has to be excluded here.
        if (startsWith(id, "sfx/") || startsWith(id, "music/") || !sprout::IsPackFile(file)) continue;
        double level;
        try {
            level = loudestLoudness(readOgg(packDir / file));
        } catch (const std::exception&) {
            // An unreadable clip is left out of the range; in a full check readClips has its own
            // look at the file.
            continue;
        }
        // The first clip measured sets both ends, since the range holds no real level before it.
        // On equal levels the earlier clip keeps its place. A silent clip measures -70 and so
        // becomes the quietest.
        if (range.clips == 0 || level < range.quietest) range.quietest = level, range.quietestId = id;
        if (range.clips == 0 || level > range.loudest) range.loudest = level, range.loudestId = id;
        ++range.clips;
    }
    return range;
}

}  // namespace assetgen
