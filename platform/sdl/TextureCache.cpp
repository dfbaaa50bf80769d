#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>

namespace sprout {

TextureCache::TextureCache(SDL_Renderer* renderer, PackFiles pack) : renderer_(renderer), pack_(std::move(pack)) {}

TextureCache::~TextureCache() {
    for (auto& [file, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

namespace {
// A picture file decoded, or why it could not be.
struct Decoded {
    SDL_Surface* surface = nullptr;
    std::string problem;
};

// Through SDL_RWops, as on Android where the pack lives inside the application package. Safe on
// any thread (SDL keeps each thread's error apart).
Decoded Decode(const std::string& path) {
    Decoded out{IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1), {}};
    if (!out.surface) out.problem = IMG_GetError();
    return out;
}
}  // namespace

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
    auto it = textures_.find(sprite.file);
    if (it != textures_.end()) return it->second;
    Decoded decoded = Decode(pack_.PathOf(sprite.file));
    return Keep(sprite, decoded.surface, decoded.problem);
}

void TextureCache::Preload(const std::vector<const Sprite*>& sprites) {
    std::vector<const Sprite*> missing;
    for (const Sprite* sprite : sprites)
        if (!textures_.count(sprite->file) &&
            std::none_of(missing.begin(), missing.end(), [&](const Sprite* m) { return m->file == sprite->file; }))
            missing.push_back(sprite);
    if (missing.size() < 2) return;  // one picture gains nothing from a thread
    std::vector<Decoded> decoded(missing.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < missing.size();) decoded[i] = Decode(pack_.PathOf(missing[i]->file));
    };
    std::vector<std::thread> workers(
        std::min<size_t>(missing.size(), std::max(1u, std::thread::hardware_concurrency())) - 1);
    for (auto& worker : workers) worker = std::thread(work);
    work();
    for (auto& worker : workers) worker.join();
    // Textures belong to the renderer's thread.
    for (size_t i = 0; i < missing.size(); ++i) Keep(*missing[i], decoded[i].surface, decoded[i].problem);
}

SDL_Texture* TextureCache::Keep(const Sprite& sprite, SDL_Surface* decoded, const std::string& problem) {
    SDL_Texture*& texture = textures_[sprite.file];
    if (!decoded) {
        std::cerr << "sprout: cannot load the picture of \"" << sprite.id << "\" (" << pack_.PathOf(sprite.file)
                  << "): " << problem << "\n";
        return texture = nullptr;
    }
    texture = SDL_CreateTextureFromSurface(renderer_, decoded);
    if (texture) loadedBytes_ += static_cast<size_t>(decoded->w) * decoded->h * 4;
    SDL_FreeSurface(decoded);
    if (!texture) {
        std::cerr << "sprout: cannot make a texture of \"" << sprite.id << "\": " << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

size_t TextureCache::LoadedCount() const {
    size_t count = 0;
    for (const auto& [file, texture] : textures_) count += texture != nullptr;
    return count;
}

}  // namespace sprout
