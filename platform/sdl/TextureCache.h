#pragma once
// Sprite textures of one renderer: each is loaded from the pack the first time it is drawn and kept
// for the cache's life (the pack's). A file that cannot be read is reported once and drawn as nothing.
#include <string>
#include <unordered_map>

#include "platform/Asset.h"
#include "platform/sdl/PackFiles.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sprout {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, PackFiles pack);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's texture, or null when its file cannot be loaded.
    SDL_Texture* Get(const Sprite& sprite);
    // How many textures are loaded.
    size_t LoadedCount() const;

private:
    SDL_Renderer* renderer_;
    PackFiles pack_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // by file; null for a file that failed
};

}  // namespace sprout
