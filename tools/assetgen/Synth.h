#pragma once
// Additive synthesis for the pack's own sounds: tones made of decaying partials, mixed into a buffer,
// and the short interface sounds built from them. Everything is deterministic.
#include "Pcm.h"

#include <string>
#include <vector>

namespace assetgen {

// One sine partial of a tone: frequency ratio to the note, level, and decay time (0 = sustained).
struct Partial {
    double ratio = 1;
    double level = 1;
    double decay = 0;
};

// The timbre of an instrument.
struct Tone {
    std::vector<Partial> partials;
    double attack = 0.005;   // seconds to full level
    double release = 0.05;   // seconds to silence after the note's length
    double vibrato = 0;      // depth as a frequency ratio (0.004 is gentle)
    double glideTo = 0;      // when > 0, the pitch slides to this ratio of the note over the note's length
};

// Adds a note to `pcm` (which must already have its length): `start` and `length` in seconds, `gain`
// 0..1, `pan` -1 (left) to 1 (right). With `wrap` the note's tail continues at the buffer's start, so
// the buffer loops without a seam.
void addNote(Pcm& pcm, const Tone& tone, double frequency, double start, double length, double gain, double pan, bool wrap);
// The frequency of a note name like "A4", "Bb3" or "F#5" (equal temperament, A4 = 440 Hz).
double noteFrequency(const std::string& name);
// The short sound named `name`: click, tap, pop, phonic or cheer. Throws for other names.
Pcm synthesiseEffect(const std::string& name);

}  // namespace assetgen
