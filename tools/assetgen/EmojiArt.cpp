/*
 * Turns an emoji's UTF-8 text into SVG elements from an icon set on disk. The first request parses
 * the JSON files into one process-wide set. A lookup then goes from text to a code point key, from
 * the key to a name, and from the name, or its alias's parent, to a body. That body has its use
 * elements expanded and is cached under the emoji text, so later callers share one copy.
 */
#include "EmojiArt.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace assetgen {

namespace {

const std::filesystem::path kArtDir = ASSETGEN_EMOJI_ART_DIR;

struct IconSet {
    nlohmann::json icons;  // name -> {"body", ...}
    nlohmann::json aliases;
    nlohmann::json names;  // "1f34e" or "1f469-200d-1f680" -> name
    std::string version;
    double viewSize = 128;
    std::map<std::string, EmojiArt> loaded;  // by emoji text
    // Held by emojiArt for its whole lookup: it guards loaded, and also icons, because the
    // non-const operator[] can insert there.
    std::mutex lock;
};

nlohmann::json readArtJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("the emoji art " + file.string() + " is missing (run `make deps`)");
    return nlohmann::json::parse(in);
}

IconSet& iconSet() {
    static IconSet set;
    static std::once_flag loaded;
    // If a file is missing or malformed, the exception leaves the flag unset, so the next call
    // tries the load again.
    std::call_once(loaded, [] {
        nlohmann::json icons = readArtJson(kArtDir / "icons.json");
        set.viewSize = icons.value("height", 128.0);
        set.icons = std::move(icons["icons"]);
        set.aliases = icons.value("aliases", nlohmann::json::object());
        set.names = readArtJson(kArtDir / "chars.json");
        set.version = readArtJson(kArtDir / "package.json").value("version", "?") + "/" +
                      std::to_string(icons.value("lastModified", 0));
    });
    return set;
}

// The code points of UTF-8 text as the set's keys write them: lower-case hex joined by '-'.
std::string codePointsOf(const std::string& text, bool keepVariationSelectors) {
    std::string key;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = text[i];
        int extra = lead < 0x80 ? 0 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;
        // The mask keeps the payload bits of the lead byte. For F0 9F 8D 8E, extra is 3 and f0 &
        // 07 gives 0; six bits from each further byte then build 1f, 7cd and finally 1f34e.
        unsigned point = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) point = point << 6 | (text[i + k] & 0x3f);
        i += extra + 1;
        if (point == 0xfe0f && !keepVariationSelectors) continue;
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", point);
        key += (key.empty() ? "" : "-") + std::string(hex);
    }
    return key;
}

// The element of `body` with id="name", or "" when there is none.
std::string elementWithId(const std::string& body, const std::string& name) {
    size_t at = body.find("id=\"" + name + "\"");
    if (at == std::string::npos) return "";
    size_t open = body.rfind('<', at), close = body.find("/>", at);
    // Only a self-closing tag is copied. A '>' before the next "/>" means that this tag closes
    // without a slash, so its element cannot be cut out here and the result is "".
    if (open == std::string::npos || close == std::string::npos || body.find('>', at) < close) return "";
    return body.substr(open, close + 2 - open);
}

// Replaces every <use href="#x"/> by a copy of the element it names (the app's renderer has no <use>);
// a use that names its own id passes it on to the copy.
std::string withoutUses(std::string body) {
    for (int round = 0; round < 8; ++round) {
        size_t use = body.find("<use ");
        if (use == std::string::npos) return body;
        size_t end = body.find("/>", use);
        if (end == std::string::npos) break;
        std::string tag = body.substr(use, end + 2 - use);
        auto attribute = [&](const std::string& name) {
            size_t at = tag.find(" " + name + "=\"");
            if (at == std::string::npos) return std::string();
            at += name.size() + 3;
            return tag.substr(at, tag.find('"', at) - at);
        };
        std::string target = attribute("href");
        if (target.empty()) target = attribute("xlink:href");
        std::string copy = target.size() > 1 ? elementWithId(body, target.substr(1)) : "";
        // Leaving the loop while a use remains leads to the exception at the end.
        if (copy.empty()) break;
        std::string ownId = attribute("id");
        // The copy drops the original's id so that expanding does not duplicate it, and takes the
        // use's own id, if any, so that references to that one still resolve.
        size_t idAt = copy.find(" id=\"");
        copy.erase(idAt, copy.find('"', idAt + 5) + 1 - idAt);
        if (!ownId.empty()) copy.insert(copy.find(' '), " id=\"" + ownId + "\"");
        body.replace(use, tag.size(), copy);
        round = 0;
    }
    if (body.find("<use ") != std::string::npos) throw std::runtime_error("its <use> names no element it has");
    return body;
}

}  // namespace

const EmojiArt& emojiArt(const std::string& emoji) {
    IconSet& set = iconSet();
    std::lock_guard<std::mutex> guard(set.lock);
    if (auto it = set.loaded.find(emoji); it != set.loaded.end()) return it->second;
    std::string name;
    // The exact key goes first, then the one without fe0f: a heart typed as 2764 fe0f tries
    // "2764-fe0f" before "2764".
    for (bool keep : {true, false})
        if (name.empty()) name = set.names.value(codePointsOf(emoji, keep), "");
    if (name.empty()) throw std::runtime_error("the emoji art has no drawing for \"" + emoji + "\"");
    const nlohmann::json* icon = set.icons.contains(name) ? &set.icons[name] : nullptr;
    // For an absent parent, operator[] inserts a null, which contains no "body", so the next check
    // throws.
    if (!icon && set.aliases.contains(name)) icon = &set.icons[set.aliases[name].value("parent", "")];
    if (!icon || !icon->contains("body")) throw std::runtime_error("the emoji art \"" + name + "\" has no drawing");
    EmojiArt art;
    try {
        art.body = withoutUses((*icon)["body"].get<std::string>());
    } catch (const std::exception& e) {
        throw std::runtime_error("the emoji art \"" + name + "\": " + e.what());
    }
    art.viewSize = set.viewSize;
    art.clipped = art.body.find("clip-path=") != std::string::npos;
    // Map nodes do not move and nothing erases them, so the reference outlives the lock. Failed
    // lookups throw earlier and are not cached.
    return set.loaded.emplace(emoji, std::move(art)).first->second;
}

std::string emojiArtVersion() { return iconSet().version; }

std::string emojiDocument(const EmojiArt& art) {
    // The cast makes 128.0 print as "128"; to_string on the double would give "128.000000".
    const std::string side = std::to_string(static_cast<int>(art.viewSize));
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + side +
           "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">" + art.body + "</svg>";
}

}  // namespace assetgen
