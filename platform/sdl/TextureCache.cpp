#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

namespace sprout {

TextureCache::TextureCache(SDL_Renderer* renderer, PackFiles pack) : renderer_(renderer), pack_(std::move(pack)) {}

TextureCache::~TextureCache() {
    for (auto& [file, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
    auto [it, added] = textures_.try_emplace(sprite.file, nullptr);
    if (!added) return it->second;
    const std::string path = pack_.PathOf(sprite.file);
    // Through SDL_RWops, as on Android where the pack lives inside the application package.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!surface) {
        std::cerr << "sprout: cannot load the picture of \"" << sprite.id << "\" (" << path << "): " << IMG_GetError()
                  << "\n";
        return nullptr;
    }
    it->second = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!it->second) {
        std::cerr << "sprout: cannot make a texture of \"" << sprite.id << "\": " << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_SetTextureScaleMode(it->second, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    return it->second;
}

size_t TextureCache::LoadedCount() const {
    size_t count = 0;
    for (const auto& [file, texture] : textures_) count += texture != nullptr;
    return count;
}

}  // namespace sprout
