/*
 * Looks a word up by a linear scan that goes on past a match.
 */
#include "kit/ClipPool.h"

namespace sprout {

void SpeakFromPool(SoundPlayer& player, const Array<const SoundClip*>& pool, const std::string& word) {
    for (const SoundClip* clip : pool) {
        // Empty entries are passed over before their name is read.
        if (!clip || clip->name != word) continue;
        player.clip = clip;
        player.Play();
    }
}

}  // namespace sprout
