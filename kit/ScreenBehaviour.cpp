#include "kit/ScreenBehaviour.h"

#include "kit/ClipPool.h"
#include "kit/MusicDuck.h"

namespace sprout {

void ScreenBehaviour::FindClickPlayer() { clickPlayer = &Find("AudioObject")->Require<SoundPlayer>(); }

void ScreenBehaviour::FindEffectsPlayer() { effectsPlayer = &Find("EffectsPlayer")->Require<SoundPlayer>(); }

void ScreenBehaviour::Say(const SoundClip* clip) {
    if (!clip) return;
    SayFromPool(Array<const SoundClip*>{clip}, clip->name);
}

void ScreenBehaviour::SayFromPool(const Array<const SoundClip*>& pool, const std::string& word) {
    if (const SoundClip* heard = SpeakFromPool(*clickPlayer, pool, word)) DuckMusicUnder(*heard);
}

void ScreenBehaviour::SayWhenQuiet(const SoundClip* clip) {
    if (!clip) return;
    SayFromPoolWhenQuiet(Array<const SoundClip*>{clip}, clip->name);
}

void ScreenBehaviour::SayFromPoolWhenQuiet(const Array<const SoundClip*>& pool, const std::string& word) {
    StartSequence("SayWhenQuiet", &ScreenBehaviour::WaitThenSay, pool, word);
}

// Heard at once when the player is quiet: the first step of a sequence runs inside this call.
Sequence ScreenBehaviour::WaitThenSay(Array<const SoundClip*> pool, std::string word) {
    while (clickPlayer->IsPlaying()) co_await NextFrame{};
    SayFromPool(pool, word);
}

void ScreenBehaviour::Click(const SoundClip* clip) {
    clickPlayer->clip = clip;
    clickPlayer->Play();
}

void ScreenBehaviour::PlayEffect(const SoundClip* clip) {
    effectsPlayer->clip = clip;
    effectsPlayer->Play();
}

// A screen without music (one built for a test) has nothing to step back.
void ScreenBehaviour::DuckMusicUnder(const SoundClip& word) {
    const ObjectRef music = Find("BgMusic");
    if (music.Alive()) music->Require<MusicDuck>().HoldUnder(clickPlayer, word);
}

}  // namespace sprout
