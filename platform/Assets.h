#pragma once
// The sprites and clips of the asset pack by id, in pack order. Layouts look their references up here.
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Asset.h"

namespace sprout {

class Assets {
public:
    // Adds a sprite at the end of the pack order (ids are unique).
    void Add(Sprite sprite) {
        sprites_.push_back(std::move(sprite));
        spriteIndex_[sprites_.back().id] = &sprites_.back();
    }
    // Adds a clip at the end of the pack order.
    void Add(SoundClip clip) {
        clips_.push_back(std::move(clip));
        clipIndex_[clips_.back().id] = &clips_.back();
    }
    // The sprite of that id, or null.
    const Sprite* FindSprite(const std::string& id) const {
        auto it = spriteIndex_.find(id);
        return it == spriteIndex_.end() ? nullptr : it->second;
    }
    // The clip of that id, or null.
    const SoundClip* FindClip(const std::string& id) const {
        auto it = clipIndex_.find(id);
        return it == clipIndex_.end() ? nullptr : it->second;
    }
    // Every sprite whose id starts with `prefix`, in pack order.
    std::vector<const Sprite*> SpritesUnder(const std::string& prefix) const { return Under(sprites_, prefix); }
    // Every clip whose id starts with `prefix`, in pack order.
    std::vector<const SoundClip*> ClipsUnder(const std::string& prefix) const { return Under(clips_, prefix); }

private:
    template <class T>
    static std::vector<const T*> Under(const std::deque<T>& all, const std::string& prefix) {
        std::vector<const T*> out;
        for (const T& a : all)
            if (a.id.compare(0, prefix.size(), prefix) == 0) out.push_back(&a);
        return out;
    }
    std::deque<Sprite> sprites_;
    std::deque<SoundClip> clips_;
    std::unordered_map<std::string, const Sprite*> spriteIndex_;
    std::unordered_map<std::string, const SoundClip*> clipIndex_;
};

}  // namespace sprout
