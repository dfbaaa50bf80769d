/*
 * Turns the text of pack.json into typed lists of sprites, clips and fonts, and refuses the pack
 * with an AssetPackError at the first thing wrong in it. LoadFromFolder reads the text and hands
 * it to Parse, which wraps each entry in an EntryReader that checks and converts its fields. Once
 * the lists are filled, index maps ids to positions in them, and the Find, Require and Add methods
 * work through those maps. Listing by folder walks the lists instead, so it keeps their order.
 * Positions stay right because items are only appended.
 */
#include "platform/Assets.h"

#include <nlohmann/json.hpp>

#include "platform/Fault.h"
#include "platform/FileText.h"
#include "platform/PackPath.h"

#include <algorithm>
#include <sstream>

namespace sprout {

namespace {

using nlohmann::json;

// Default stream formatting keeps limits short in messages: 3600 gives "3600", where
// std::to_string would give "3600.000000".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The largest picture side, clip length and pixels per unit a pack may give.
constexpr int kLargestPicture = 16384;
constexpr double kLongestClip = 3600;
constexpr double kMostPixelsPerUnit = 100000;
// The largest pack.json: the real one is about a hundred kilobytes.
constexpr size_t kLargestPackFile = 16u << 20;

// A parser's message with what it quotes between single quotes cut as other messages cut it: a
// number of a hundred thousand digits stays one short line.
std::string QuotesCut(const std::string& message) {
    // Works through the message one quoted pair at a time: the text up to and including the
    // opening quote, the cut content, then the closing quote. For "a 'bc' d" the loop adds "a '",
    // the cut bc and "'", and the return adds " d". A quote without a partner ends the loop, and
    // what follows the last full pair is copied unchanged.
    std::string out;
    size_t at = 0;
    for (size_t open; (open = message.find('\'', at)) != std::string::npos;) {
        size_t close = message.find('\'', open + 1);
        if (close == std::string::npos) break;
        out += message.substr(at, open + 1 - at) + QuotedCut(std::string_view(message).substr(open + 1, close - open - 1)) + "'";
        at = close + 1;
    }
    return out + message.substr(at);
}

// True for a name without control characters (the parser already refused invalid UTF-8).
bool Printable(const std::string& text) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter such as é would be
    // negative there and count as below 0x20.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Reads the fields of one pack entry, each failure naming the entry and the field.
class EntryReader {
public:
    // The reader keeps a reference to the entry, so the JSON value must outlive it. Unknown keys
    // are refused because a misspelt optional key would otherwise silently take its default. A new
    // field must therefore be added to its caller's key list as well as read.
    EntryReader(const json& entry, std::string place, std::initializer_list<const char*> keys)
        : entry_(entry), place_(std::move(place)) {
        if (!entry_.is_object()) fail("is not an object");
        for (auto it = entry_.begin(); it != entry_.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                fail("has an unknown key \"" + QuotedCut(it.key()) + "\"; expected " + Listed(keys));
    }

    // A non-empty text without control characters.
    std::string text(const char* key) const {
        std::string text = anyText(key);
        if (!Printable(text)) fail(std::string("has a control character in \"") + key + "\": \"" + QuotedCut(text) + "\"");
        return text;
    }

    // A missing key, a value of another type and an empty text fail alike. Control characters pass
    // here; text() adds that check.
    std::string anyText(const char* key) const {
        auto found = entry_.find(key);
        if (found == entry_.end() || !found->is_string() || found->get<std::string>().empty())
            fail(std::string("needs a non-empty text \"") + key + "\"");
        // Reached only with a valid iterator, since fail() throws and does not return.
        return found->get<std::string>();
    }

    // A file inside the pack folder (see IsPackFile).
    std::string file() const {
        std::string file = anyText("file");
        if (!IsPackFile(file)) fail("has the file \"" + QuotedCut(file) + "\", which is not a path inside the pack");
        return file;
    }

    // The value of an optional key from above 0 to `most`, or `otherwise` when it is left out.
    float positiveNumber(const char* key, double most, float otherwise) const {
        // Only a missing key gives `otherwise`. A value of another type becomes 0, which the range
        // check refuses, so "pixelsPerUnit": "100" is an error and not the default.
        auto found = entry_.find(key);
        if (found == entry_.end()) return otherwise;
        double value = found->is_number() ? found->get<double>() : 0;
        if (!(value > 0 && value <= most))
            fail(std::string("needs \"") + key + "\" as a positive number up to " + Number(most));
        return static_cast<float>(value);
    }

    // A whole number from 1 to `most`.
    int positiveInteger(const char* key, int most) const {
        auto found = entry_.find(key);
        // The range is checked on a double, before the cast, so a number too large for int is
        // refused and not wrapped. The integer test refuses 12.5, and 12.0 too, which the parser
        // stores as a floating-point number.
        double value = found != entry_.end() && found->is_number() ? found->get<double>() : 0;
        if (found == entry_.end() || !found->is_number_integer() || value < 1 || value > most)
            fail(std::string("needs \"") + key + "\" as a whole number from 1 to " + std::to_string(most));
        return static_cast<int>(value);
    }

    // A number from 0 to `most`.
    float nonNegativeNumber(const char* key, double most) const {
        auto found = entry_.find(key);
        double value = found != entry_.end() && found->is_number() ? found->get<double>() : -1;
        if (!(value >= 0 && value <= most))
            fail(std::string("needs \"") + key + "\" as a number from 0 to " + Number(most));
        return static_cast<float>(value);
    }

    // The id and its name, which must be the id's last segment: components compare names.
    std::pair<std::string, std::string> idAndName() {
        std::string id = text("id");
        // From here on failures also name the id, as in: sprites[3] ("letters/0") has name ... The
        // id is therefore read first, and file and size are read after this call.
        place_ += " (\"" + QuotedCut(id) + "\")";
        std::string name = text("name");
        // For "letters/0" rfind gives 7 and the name must be "0". For an id without a slash rfind
        // gives npos, and npos + 1 wraps to 0, so the whole id is the name. An id ending in a
        // slash always fails, as its last segment is empty and a name cannot be.
        if (name != id.substr(id.rfind('/') + 1))
            fail("has name \"" + QuotedCut(name) + "\", not the id's last segment");
        return {id, name};
    }

    [[noreturn]] void fail(const std::string& what) const { throw AssetPackError(place_ + " " + what); }

private:
    const json& entry_;
    std::string place_;
};

const json& arrayField(const json& root, const char* key, const std::string& source, bool required) {
    // Static because the function returns a reference: an optional list that is left out must
    // still refer to something after the return. Otherwise the result points into `root`, which
    // must outlive it.
    static const json empty = json::array();
    auto found = root.find(key);
    if (found == root.end()) {
        if (required) throw AssetPackError(source + ": has no \"" + key + "\" list");
        return empty;
    }
    if (!found->is_array()) throw AssetPackError(source + ": \"" + key + "\" is not a list");
    return *found;
}

// Maps each id to its position in `items`. emplace leaves an existing entry alone and reports
// false, which is how a repeated id is noticed.
template <typename Items>
void index(std::unordered_map<std::string, size_t>& byId, const Items& items, const std::string& source,
           const char* kind) {
    for (size_t i = 0; i < items.size(); ++i)
        if (!byId.emplace(items[i].id, i).second)
            throw AssetPackError(source + ": " + kind + " id \"" + QuotedCut(items[i].id) + "\" is listed twice");
}

// With folder "letters", "letters/A" passes because the character after the seven matched ones is
// a slash. "letters2/A" fails on that character, and "letters" itself fails on its size. Trailing
// slashes of the folder are dropped first, so "letters/" gives the same result, and an empty
// folder accepts every id.
bool isUnder(const std::string& id, std::string_view folder) {
    if (folder.empty()) return true;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return id.size() > folder.size() && id.compare(0, folder.size(), folder) == 0 && id[folder.size()] == '/';
}

// The map is keyed by std::string, so the view is copied into one for the search. The result
// points into `items` and is valid as long as that element stays where it is.
template <typename Items>
const typename Items::value_type* lookUp(const std::unordered_map<std::string, size_t>& byId, const Items& items,
                                         std::string_view id) {
    auto found = byId.find(std::string(id));
    return found == byId.end() ? nullptr : &items[found->second];
}

}  // namespace

Assets Assets::LoadFromFolder(const std::string& packDir, const FileReader& files) {
    const std::string file = JoinPath(packDir, "pack.json");
    try {
        // Only reading errors are translated below; an AssetPackError thrown by Parse passes
        // through as it is.
        return Parse(files.Read(file, kLargestPackFile), file, packDir);
    } catch (const FileTextError& e) {
        if (e.Reason() == kNoSuchFile) throw AssetPackError(file + ": missing (was the asset pack built?)");
        throw AssetPackError(e.what());
    }
}

Assets Assets::Parse(std::string_view text, const std::string& source, const std::string& packDir) {
    // Tested before parsing so that a blank file gets its own message instead of a syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) throw AssetPackError(source + ": is empty");
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        throw AssetPackError(source + ": is not valid JSON: " + QuotesCut(e.what()));
    }
    if (!root.is_object()) throw AssetPackError(source + ": is not a JSON object");
    // Built only for its checks: it refuses unknown keys at the top level. The colon belongs to
    // the place, so the message reads like the others.
    EntryReader(root, source + ":", {"pixelsPerUnit", "sprites", "clips", "fonts", "settings"});

    Assets assets;
    assets.packDir_ = packDir;
    // Must be read before the sprites, which fall back on it for their size.
    auto ppu = root.find("pixelsPerUnit");
    if (ppu == root.end() || !ppu->is_number() || !(ppu->get<double>() > 0) || ppu->get<double>() > kMostPixelsPerUnit)
        throw AssetPackError(source + ": needs \"pixelsPerUnit\" as a positive number up to " +
                             Number(kMostPixelsPerUnit));
    assets.pixelsPerUnit_ = ppu->get<float>();

    const json& sprites = arrayField(root, "sprites", source, true);
    for (size_t i = 0; i < sprites.size(); ++i) {
        EntryReader entry(sprites[i], source + ": sprites[" + std::to_string(i) + "]",
                          {"id", "name", "file", "width", "height", "pixelsPerUnit"});
        Sprite sprite;
        std::tie(sprite.id, sprite.name) = entry.idAndName();
        sprite.file = entry.file();
        sprite.pixelWidth = entry.positiveInteger("width", kLargestPicture);
        sprite.pixelHeight = entry.positiveInteger("height", kLargestPicture);
        // A picture drawn in the world may have its own: it keeps its detail at a smaller world size.
        const float pixelsPerUnit = entry.positiveNumber("pixelsPerUnit", kMostPixelsPerUnit, assets.pixelsPerUnit_);
        // Pixels become world units: 200 pixels at 100 pixels per unit are 2 units wide. The
        // divisor is a float, so 50 pixels give 0.5 and not 0.
        sprite.width = sprite.pixelWidth / pixelsPerUnit;
        sprite.height = sprite.pixelHeight / pixelsPerUnit;
        assets.sprites_.push_back(std::move(sprite));
    }
    const json& clips = arrayField(root, "clips", source, true);
    for (size_t i = 0; i < clips.size(); ++i) {
        EntryReader entry(clips[i], source + ": clips[" + std::to_string(i) + "]", {"id", "name", "file", "duration"});
        SoundClip clip;
        std::tie(clip.id, clip.name) = entry.idAndName();
        clip.file = entry.file();
        clip.duration = entry.nonNegativeNumber("duration", kLongestClip);
        assets.clips_.push_back(std::move(clip));
    }
    // Fonts may be left out, unlike sprites and clips, which must be present even if their lists
    // are empty.
    const json& fonts = arrayField(root, "fonts", source, false);
    for (size_t i = 0; i < fonts.size(); ++i) {
        EntryReader entry(fonts[i], source + ": fonts[" + std::to_string(i) + "]", {"id", "file"});
        assets.fonts_.push_back({entry.text("id"), entry.file()});
    }
    // Done once the lists are complete, because the maps hold positions. The three maps are
    // separate, so a sprite and a clip may share an id.
    index(assets.spriteIndex_, assets.sprites_, source, "sprite");
    index(assets.clipIndex_, assets.clips_, source, "clip");
    index(assets.fontIndex_, assets.fonts_, source, "font");

    if (auto settings = root.find("settings"); settings != root.end()) {
        if (!settings->is_object()) throw AssetPackError(source + ": \"settings\" is not an object");
        for (auto it = settings->begin(); it != settings->end(); ++it) {
            if (!it->is_string())
                throw AssetPackError(source + ": the setting \"" + QuotedCut(it.key()) + "\" is not a text");
            assets.settings_[it.key()] = it->get<std::string>();
        }
    }
    return assets;
}

// The index entry is made first, with the position that push_back is about to fill. A repeated id
// thus throws before the list changes, and the id is copied into the map before the sprite is
// moved from.
void Assets::Add(Sprite sprite) {
    if (!spriteIndex_.emplace(sprite.id, sprites_.size()).second)
        throw AssetPackError("sprite id \"" + sprite.id + "\" is added twice");
    sprites_.push_back(std::move(sprite));
}

void Assets::Add(SoundClip clip) {
    if (!clipIndex_.emplace(clip.id, clips_.size()).second)
        throw AssetPackError("clip id \"" + clip.id + "\" is added twice");
    clips_.push_back(std::move(clip));
}

const Sprite* Assets::FindSprite(std::string_view id) const { return lookUp(spriteIndex_, sprites_, id); }
const SoundClip* Assets::FindClip(std::string_view id) const { return lookUp(clipIndex_, clips_, id); }
const FontFile* Assets::FindFont(std::string_view id) const { return lookUp(fontIndex_, fonts_, id); }

const Sprite& Assets::RequireSprite(std::string_view id) const {
    if (const Sprite* found = FindSprite(id)) return *found;
    throw std::out_of_range("no sprite \"" + std::string(id) + "\" in the asset pack");
}

const SoundClip& Assets::RequireClip(std::string_view id) const {
    if (const SoundClip* found = FindClip(id)) return *found;
    throw std::out_of_range("no sound clip \"" + std::string(id) + "\" in the asset pack");
}

// Scans the whole list, so the cost grows with the pack and not with the folder. An unknown folder
// gives an empty result.
std::vector<const Sprite*> Assets::SpritesUnder(std::string_view folder) const {
    std::vector<const Sprite*> found;
    for (const Sprite& sprite : sprites_)
        if (isUnder(sprite.id, folder)) found.push_back(&sprite);
    return found;
}

std::vector<const SoundClip*> Assets::ClipsUnder(std::string_view folder) const {
    std::vector<const SoundClip*> found;
    for (const SoundClip& clip : clips_)
        if (isUnder(clip.id, folder)) found.push_back(&clip);
    return found;
}

// A setting that is missing and one that is present but empty look the same to the caller.
std::string Assets::Setting(std::string_view key) const {
    auto found = settings_.find(std::string(key));
    return found == settings_.end() ? std::string() : found->second;
}

std::string Assets::PathOf(const std::string& file) const { return JoinPath(packDir_, file); }

}  // namespace sprout
