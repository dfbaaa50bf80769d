/*
 * Tests the sprites, the clips and the font "text" that the pack lists, and writes a line for each
 * problem it finds. A sprite whose file ends in .svg is read whole and parsed; the other files are
 * judged from their two ends, which ReadEnds fetches and a test for that kind of file examines. A
 * test answers with a problem text, or with "" when it has nothing to report. CheckPackFiles puts
 * the asset and the path in front of that text, counts it and goes on, so one bad file does not
 * hide the next.
 */
#include "app/PackFileCheck.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>

#include <SDL_ttf.h>

#include "platform/Assets.h"
#include "platform/PictureFile.h"
#include "platform/SvgCheck.h"

namespace sprout {

namespace {

// The first `count` bytes of a file and its last `count` (fewer when it is short); false when unreadable.
bool ReadEnds(const std::string& path, size_t count, std::string& head, std::string& tail) {
    // Opened at the end, so that tellg gives the size before anything is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto size = static_cast<size_t>(in.tellg());
    // The two ends may overlap: of 100000 bytes with a count of 65536, the tail starts at 34464. A
    // file shorter than the count lands whole in both.
    const size_t take = std::min(count, size);
    head.assign(take, '\0');
    tail.assign(take, '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(take));
    in.seekg(static_cast<std::streamoff>(size - take));
    in.read(tail.data(), static_cast<std::streamsize>(take));
    // A failed seek or a short read leaves the stream failed and later reads do nothing, so one
    // test here covers them all. An empty file passes, with both ends empty.
    return static_cast<bool>(in);
}

// "" when the SVG picture is sound and of the sprite's size; else the problem, after its line.
std::string VectorProblem(const Sprite& sprite, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return " cannot be read";
    // One byte over the limit, so that a file that is too large reaches CheckSvg as too large and
    // not cut to a size that fits.
    std::string text(kLargestSvgBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the fail bit as a matter of course, so only the bad bit
    // counts as an error here.
    if (in.bad()) return " cannot be read";
    text.resize(static_cast<size_t>(in.gcount()));
    const SvgCheck svg = CheckSvg(text);
    // The line number must touch the path, as in "a.svg:12: the SVG ...", so this function's texts
    // bring their own leading space.
    if (!svg.problem.empty()) return (svg.line > 0 ? ":" + std::to_string(svg.line) + ":" : "") + " the SVG " + svg.problem;
    const int width = static_cast<int>(std::lround(svg.width)), height = static_cast<int>(std::lround(svg.height));
    if (width != sprite.pixelWidth || height != sprite.pixelHeight)
        return " is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, the pack says " +
               std::to_string(sprite.pixelWidth) + "x" + std::to_string(sprite.pixelHeight);
    return "";
}

// "" for an Ogg Vorbis stream whose last page ends it, or a WAV file.
std::string SoundProblem(const std::string& head, const std::string& tail) {
    if (head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0) return "";
    if (head.size() < 4 || head.compare(0, 4, "OggS") != 0) return "is neither an Ogg Vorbis nor a WAV sound";
    // A Vorbis stream's first packet starts with the byte 1 and "vorbis".
    if (head.find("\x01vorbis") == std::string::npos) return "is an Ogg stream but not Vorbis";
    // Byte 5 of an Ogg page header holds its flags, and 0x04 marks the last page of a stream. A
    // header too close to the end of the file to have that byte counts as cut short.
    size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 5 >= tail.size() || !(tail[last + 5] & 0x04))
        return "is cut short (its last Ogg page does not end the stream)";
    return "";
}

std::string FontProblem(const std::string& head) {
    // The first signature begins with a zero byte, so its length is given: without the 4 it would
    // be an empty string, which matches the start of any file.
    for (const std::string& magic : {std::string("\x00\x01\x00\x00", 4), std::string("OTTO"), std::string("true")})
        if (head.compare(0, magic.size(), magic) == 0) return "";
    return "is not an OpenType or TrueType font";
}

}  // namespace

std::string FontFileProblem(const std::string& path) {
    // The font library reads the tables a cut file lacks; the app's text painter opens it the same way.
    if (!TTF_WasInit() && TTF_Init() != 0) return std::string("cannot be opened: ") + TTF_GetError();
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    if (!font) return std::string("cannot be opened as a font: ") + TTF_GetError();
    TTF_CloseFont(font);
    return "";
}

int CheckPackFiles(const Assets& assets, std::ostream& problems) {
    constexpr size_t kEnds = 65536;  // holds an Ogg page whole: at most 65307 bytes
    int count = 0;
    // Runs one test on the ends of one file; a file that cannot be read is reported without
    // calling the test.
    auto check = [&](const std::string& kind, const std::string& id, const std::string& file, auto problemOf) {
        std::string head, tail;
        const std::string path = assets.PathOf(file);
        std::string problem = ReadEnds(path, kEnds, head, tail) ? problemOf(head, tail) : "cannot be read";
        if (problem.empty()) return;
        problems << "pack: the " << kind << " \"" << id << "\": " << path << " " << problem << "\n";
        ++count;
    };
    for (const Sprite* sprite : assets.SpritesUnder("")) {
        if (sprite->file.ends_with(".svg")) {
            const std::string path = assets.PathOf(sprite->file);
            if (std::string problem = VectorProblem(*sprite, path); !problem.empty()) {
                problems << "pack: the sprite \"" << sprite->id << "\": " << path << problem << "\n";
                ++count;
            }
            continue;
        }
        check("sprite", sprite->id, sprite->file,
              [&](const std::string& head, const std::string& tail) { return PictureProblem(*sprite, head, tail); });
    }
    for (const SoundClip* clip : assets.ClipsUnder(""))
        check("clip", clip->id, clip->file, SoundProblem);
    if (const FontFile* font = assets.FindFont("text")) {
        // The signature goes first, so a file of another kind gets the plain message and the font
        // library opens only what looks like a font.
        check("font", font->id, font->file, [&](const std::string& head, const std::string&) {
            std::string problem = FontProblem(head);
            return problem.empty() ? FontFileProblem(assets.PathOf(font->file)) : problem;
        });
    } else {
        problems << "pack: there is no font \"text\" for the app's texts\n";
        ++count;
    }
    return count;
}

}  // namespace sprout
