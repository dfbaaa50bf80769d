#pragma once
// Slower or faster speech at the same pitch, by overlapping pieces of the sound where they line up
// best (waveform-similarity overlap-add).
#include "Pcm.h"

namespace assetgen {

// `pcm` played at `tempo` times its speed (0.9: a tenth slower) without changing its pitch.
Pcm changeTempo(const Pcm& pcm, double tempo);

}  // namespace assetgen
