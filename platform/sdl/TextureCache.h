#pragma once
// Sprite textures of one renderer: each is loaded from the pack the first time it is drawn and kept
// for the cache's life (the pack's). A file that cannot be read is reported once and drawn as nothing.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Asset.h"
#include "platform/sdl/PackFiles.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sprout {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, PackFiles pack);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's texture, or null when its file cannot be loaded.
    SDL_Texture* Get(const Sprite& sprite);
    // Loads the textures of these sprites that are not loaded yet, decoding their files side by side
    // (a screen's first frame needs many at once).
    void Preload(const std::vector<const Sprite*>& sprites);
    // How many textures are loaded.
    size_t LoadedCount() const;
    // The pixel memory of the loaded textures, in bytes (four a pixel).
    size_t LoadedBytes() const { return loadedBytes_; }

private:
    // Makes the texture of a decoded picture (null: it could not be decoded, for `problem`) and keeps it.
    SDL_Texture* Keep(const Sprite& sprite, SDL_Surface* decoded, const std::string& problem);

    SDL_Renderer* renderer_;
    PackFiles pack_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // by file; null for a file that failed
    size_t loadedBytes_ = 0;
};

}  // namespace sprout
