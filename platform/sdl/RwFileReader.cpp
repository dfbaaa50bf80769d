#include "platform/sdl/RwFileReader.h"

#include <SDL.h>

#include <memory>

namespace sprout {

namespace {
struct CloseRw {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using RwFile = std::unique_ptr<SDL_RWops, CloseRw>;

// The whole content, or false when reading fails (a folder opens on some systems but reads nothing).
bool ReadAll(SDL_RWops* file, std::string& out) {
    const Sint64 size = SDL_RWsize(file);
    if (size >= 0 && size < (Sint64{1} << 40)) out.reserve(static_cast<size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        out.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    // SDL reports the end of a file and a failed read alike; a file that claimed bytes and gave none
    // failed.
    return !(out.empty() && size != 0);
}
}  // namespace

std::string RwFileReader::Read(const std::string& path) const {
    RwFile file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) throw FileError(FileError::Kind::Missing, "missing");
    std::string text;
    if (!ReadAll(file.get(), text)) throw FileError(FileError::Kind::Unreadable, "cannot be read");
    return text;
}

bool RwFileReader::Exists(const std::string& path) const {
    RwFile file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return false;
    const Sint64 size = SDL_RWsize(file.get());
    if (size == 0) return true;
    char first;
    return SDL_RWread(file.get(), &first, 1, 1) == 1;
}

}  // namespace sprout
