/*
 * Routes a component's speech to one shared player; FindClickPlayer has to run before Say or
 * SayFromPool, which both dereference clickPlayer.
 */
#include "kit/ScreenBehaviour.h"

#include "kit/ClipPool.h"

namespace sprout {

void ScreenBehaviour::FindClickPlayer() { clickPlayer = &Find("AudioObject")->Require<SoundPlayer>(); }

void ScreenBehaviour::Say(const SoundClip* clip) {
    clickPlayer->clip = clip;
    clickPlayer->Play();
}

void ScreenBehaviour::SayFromPool(const Array<const SoundClip*>& pool, const std::string& word) {
    SpeakFromPool(*clickPlayer, pool, word);
}

}  // namespace sprout
