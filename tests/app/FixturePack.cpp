/*
 * Builds a throwaway asset pack on disk and keeps matching records in memory. The constructor
 * makes the folder and copies the font into it; each Add method writes one media file at once and
 * returns a reference to its record. Nothing lists those files until WritePack turns the records
 * into pack.json, so call it after the last Add. The destructor deletes the whole folder.
 */
#include "FixturePack.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

namespace sprout::testing {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

// Writes the bytes as they lie in memory, which on a little-endian machine is the order WAV needs.
void Put32(std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }
}  // namespace

FixturePack::FixturePack() {
    std::random_device seed;
    // The random suffix keeps test programs that run at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("sprout-pack-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    files_.folder = folder_.string();
    std::filesystem::copy_file(kFontFile, folder_ / "text.otf");
    files_.fonts["text"] = "text.otf";
}

FixturePack::~FixturePack() {
    // With an error code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const Sprite& FixturePack::AddSprite(const std::string& id, Color color, int width, int height) {
    return AddSplitSprite(id, color, color, width, height);
}

const Sprite& FixturePack::AddSplitSprite(const std::string& id, Color left, Color right, int width, int height) {
    // Files are numbered by the sprites added so far, SVG ones included: the first is 0.png.
    // Slashes in an id therefore never reach the file name.
    std::string file = std::to_string(sprites_.size()) + ".png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    auto fill = [&](Color c, SDL_Rect area) {
        SDL_FillRect(surface, &area, SDL_MapRGBA(surface->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
    };
    fill(left, {0, 0, width / 2, height});
    // The right part takes the odd pixel: a width of 5 splits into 2 and 3.
    fill(right, {width / 2, 0, width - width / 2, height});
    if (IMG_SavePNG(surface, (folder_ / file).c_str()) != 0) throw std::runtime_error(IMG_GetError());
    SDL_FreeSurface(surface);
    // "test/sky" gives "sky"; without a slash, npos + 1 wraps to 0 and the whole id is kept.
    std::string name = id.substr(id.rfind('/') + 1);
    sprites_.push_back({id, name, file, width, height, width / 100.0f, height / 100.0f});
    return sprites_.back();
}

const Sprite& FixturePack::AddVectorSprite(const std::string& id, const std::string& document, int width, int height) {
    std::string file = std::to_string(sprites_.size()) + ".svg";
    std::ofstream(folder_ / file, std::ios::binary) << document;
    std::string name = id.substr(id.rfind('/') + 1);
    sprites_.push_back({id, name, file, width, height, width / 100.0f, height / 100.0f});
    return sprites_.back();
}

const SoundClip& FixturePack::AddClip(const std::string& id, float seconds) {
    std::string file = std::to_string(clips_.size()) + ".wav";
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(folder_ / file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: half a second is 11025 samples, 22050 data
    // bytes, so 22086 here.
    Put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) Put16(out, 0);
    std::string name = id.substr(id.rfind('/') + 1);
    clips_.push_back({id, name, file, seconds});
    return clips_.back();
}

// Can be called again: pack.json is replaced, while layouts written earlier stay unless they are
// named again.
void FixturePack::WritePack(const std::map<std::string, std::string>& layouts, const std::string& settings) const {
    nlohmann::json pack{{"pixelsPerUnit", 100},
                        {"sprites", nlohmann::json::array()},
                        {"clips", nlohmann::json::array()},
                        {"fonts", {{{"id", "text"}, {"file", "text.otf"}}}},
                        {"settings", nlohmann::json::parse(settings)}};
    for (const auto& s : sprites_)
        pack["sprites"].push_back(
            {{"id", s.id}, {"name", s.name}, {"file", s.file}, {"width", s.pixelWidth}, {"height", s.pixelHeight}});
    for (const auto& c : clips_)
        pack["clips"].push_back({{"id", c.id}, {"name", c.name}, {"file", c.file}, {"duration", c.duration}});
    std::ofstream(folder_ / "pack.json") << pack.dump(1);
    std::filesystem::create_directories(folder_ / "layouts");
    for (const auto& [name, text] : layouts) std::ofstream(folder_ / "layouts" / (name + ".json")) << text;
}

}  // namespace sprout::testing
