/*
 * Walks the whole pool, starting each matching clip on one player.
 */
#include "kit/ClipPool.h"

namespace sprout {

const SoundClip* SpeakFromPool(SoundPlayer& player, const Array<const SoundClip*>& pool, const std::string& word) {
    const SoundClip* heard = nullptr;
    for (const SoundClip* clip : pool) {
        // Null entries must be ruled out before the name is read.
        if (!clip || clip->name != word) continue;
        player.clip = clip;
        player.Play();
        heard = clip;
    }
    return heard;
}

}  // namespace sprout
