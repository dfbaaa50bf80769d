#pragma once
// How loud speech sounds, measured as a listener hears it: the K-weighted loudness (LUFS) of a clip's
// loudest 200 ms, so that a short word and a long one are matched on their spoken syllables.
#include "Pcm.h"

namespace assetgen {

// The loudness of the loudest 200 ms of `pcm` in LUFS (-70 for silence).
double loudestLoudness(const Pcm& pcm);
// Scales `pcm` so that its loudest 200 ms are at `targetLufs`; loud peaks above `peakLimit` are
// then rounded off softly rather than the whole clip being turned down.
void normaliseLoudness(Pcm& pcm, double targetLufs, float peakLimit);

}  // namespace assetgen
