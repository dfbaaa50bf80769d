#pragma once
// Speaking a word from a clip pool, the one rule every screen uses.
#include <string>

#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/SoundPlayer.h"

namespace sprout {

// Gives every clip of the pool named exactly `word` to `player` and plays it, first to last, so of
// clips sharing a name the last is heard; a word without a clip stays silent. Every screen that
// speaks a word from a pool speaks it through here. Returns the clip heard, or null for silence.
const SoundClip* SpeakFromPool(SoundPlayer& player, const Array<const SoundClip*>& pool, const std::string& word);

}  // namespace sprout
