#pragma once
// The one rule for the files a pack lists, shared by the loader and the asset generator's check so
// that they never disagree: a path relative to the pack folder that stays inside it.
#include <string_view>

namespace sprout {

// True for "sprites/ui/home.png": not empty, not absolute, '/' between non-empty names, no "." or
// ".." name, no backslash, colon or control character (none of which a pack of ours writes).
inline bool IsPackFile(std::string_view file) {
    if (file.empty() || file.front() == '/') return false;
    size_t start = 0;
    while (start <= file.size()) {
        size_t slash = file.find('/', start);
        size_t length = slash == std::string_view::npos ? std::string_view::npos : slash - start;
        std::string_view name = file.substr(start, length);
        if (name.empty() || name == "." || name == "..") return false;
        for (char c : name)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace sprout
