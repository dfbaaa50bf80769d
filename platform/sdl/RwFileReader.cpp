#include "platform/sdl/RwFileReader.h"

#include <SDL.h>

#include <memory>

namespace sprout {

namespace {
struct CloseRw {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using RwFile = std::unique_ptr<SDL_RWops, CloseRw>;
}  // namespace

std::string RwFileReader::Read(const std::string& path, std::size_t mostBytes) const {
    RwFile file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) throw FileTextError(path, kNoSuchFile);
    const std::string tooLarge = "is larger than " + std::to_string(mostBytes) + " bytes";
    const Sint64 size = SDL_RWsize(file.get());
    if (size > 0 && static_cast<Uint64>(size) > mostBytes) throw FileTextError(path, tooLarge);
    // In pieces up to one byte past the limit, as the size may be unknown (-1) or out of date.
    std::string text;
    char piece[65536];
    for (size_t got; text.size() <= mostBytes && (got = SDL_RWread(file.get(), piece, 1, sizeof piece)) > 0;)
        text.append(piece, got);
    if (text.size() > mostBytes) throw FileTextError(path, tooLarge);
    // SDL reports the end of a file and a failed read alike: a file that claimed bytes and gave none
    // (a folder on some systems) could not be read.
    if (text.empty() && size != 0) throw FileTextError(path, "cannot be read");
    return text;
}

bool RwFileReader::Exists(const std::string& path) const {
    RwFile file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return false;
    if (SDL_RWsize(file.get()) == 0) return true;
    char first;
    return SDL_RWread(file.get(), &first, 1, 1) == 1;
}

}  // namespace sprout
