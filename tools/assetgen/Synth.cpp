/*
 * Builds short mono interface sounds by adding sine partials and bursts of noise into one buffer.
 * An effect starts as silence of a fixed length, notes and noise are mixed on top of what is
 * already there, and the peak is set last. That order matters: the scaling has to see the finished
 * mix, so the gains given to notes settle only their balance with each other. The noise comes from
 * a fixed seed, so repeated runs mix the same samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kEffectRate = 44100;

// The length is settled here because the mixing functions never grow the buffer. Samples are
// interleaved, so 1.6 s of mono is 70560 samples and stereo would take twice that.
Pcm silence(double seconds, int channels) {
    Pcm pcm;
    pcm.rate = kEffectRate;
    pcm.channels = channels;
    pcm.samples.assign(size_t(seconds * kEffectRate) * channels, 0.f);
    return pcm;
}

// Mixes the noise in from the first frame of the buffer and stops at the buffer's end if `length`
// is longer.
void addNoiseBurst(Pcm& pcm, double length, double gain, unsigned seed) {
    // A few milliseconds of bright noise give a click its attack.
    unsigned state = seed;
    double previous = 0;
    size_t frames = std::min(pcm.samples.size() / pcm.channels, size_t(length * pcm.rate));
    for (size_t f = 0; f < frames; ++f) {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on; a signed state
        // would overflow.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones of such a generator, leaves 0 to 2^24 -
        // 1, which maps to -1 up to just below 1.
        double white = (state >> 8) / double(1u << 23) - 1;
        double bright = white - previous;  // first difference: a simple high-pass
        previous = white;
        // The time constant is a quarter of the burst, so the noise has fallen to e^-4, about 2 %,
        // where the loop stops and the cut is not heard as a second click.
        double envelope = std::exp(-double(f) / (pcm.rate * length / 4));
        for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] += float(bright * gain * envelope);
    }
}

// Scales up as well as down: a peak of 1.4 with level 0.7 halves every sample. A silent buffer is
// left alone, as it would otherwise divide by zero.
void peakTo(Pcm& pcm, float level) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : pcm.samples) s *= level / peak;
}

// Partials are given as ratio, level and decay, then come attack and release in seconds. Ratios
// that are not whole numbers keep the sound from forming a clear harmonic pitch.
const Tone kWoodBlock{{{1, 1, 0.012}, {2.6, 0.5, 0.006}, {4.1, 0.25, 0.004}}, 0.0008, 0.01};
// The vibrato of 0 is spelled out only to reach glideTo: a 380 Hz note slides up to 380 * 3.2 =
// 1216 Hz.
const Tone kBubble{{{1, 1, 0.03}, {2, 0.15, 0.02}}, 0.003, 0.02, 0, 3.2};
const Tone kBell{{{1, 1, 0.35}, {2.76, 0.35, 0.12}, {5.4, 0.15, 0.06}, {2, 0.2, 0.25}}, 0.002, 0.4};
// A decay of 0 holds the partials at their level until the release, unlike the struck tones above.
const Tone kHorn{{{1, 1, 0}, {2, 0.45, 0}, {3, 0.25, 0}, {4, 0.1, 0}}, 0.03, 0.25, 0.003};

}  // namespace

// Counts semitones from A4. "Bb3" gives 11 - 1 = 10 above C, then (3 - 4) * 12 + 10 - 9 = -11, so
// about 233.1 Hz. Octave numbers change at C, not at A.
double noteFrequency(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note \"" + name + "\"");
    int semitone = steps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    // A name without an octave, such as "C#", leaves nothing to parse, and std::stoi throws
    // std::invalid_argument.
    int octave = std::stoi(name.substr(at));
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

void addNote(Pcm& pcm, const Tone& tone, double frequency, double start, double length, double gain, double pan, bool wrap) {
    size_t bufferFrames = pcm.samples.size() / pcm.channels;
    // Equal-power panning: the squares of both gains add up to gain squared, so loudness holds
    // across the stereo field. In the centre each side gets about 0.707 of the gain; mono buffers
    // ignore `pan`.
    double leftGain = gain * std::sqrt((1 - pan) / 2), rightGain = gain * std::sqrt((1 + pan) / 2);
    // A note sounds for its length, then fades out over its release.
    double total = length + tone.release;
    size_t first = size_t(start * pcm.rate), frames = size_t(total * pcm.rate);
    std::vector<double> phases(tone.partials.size(), 0.0);
    for (size_t f = 0; f < frames; ++f) {
        size_t at = first + f;
        // With wrap, a note of 300 frames starting at frame 900 of 1000 puts its last 200 frames
        // at 0 to 199. Without it the rest is dropped.
        if (at >= bufferFrames) {
            if (!wrap) break;
            at %= bufferFrames;
        }
        double t = double(f) / pcm.rate;
        double envelope = std::min(1.0, t / tone.attack);
        if (t > length) envelope *= std::max(0.0, 1 - (t - length) / tone.release);
        double pitch = frequency * (1 + tone.vibrato * std::sin(2 * std::numbers::pi * 5.2 * t));
        // The slide is exponential, covering equal musical intervals in equal times: halfway
        // through, 380 Hz with glideTo 3.2 has reached about 680 Hz. The exponent stops at 1, so
        // the release stays on the final pitch.
        if (tone.glideTo > 0) pitch *= std::pow(tone.glideTo, std::min(1.0, t / length));
        double value = 0;
        for (size_t i = 0; i < tone.partials.size(); ++i) {
            const Partial& p = tone.partials[i];
            // Phase is accumulated step by step because the pitch changes during the note;
            // computing it as frequency times t would make the wave jump under vibrato or glide.
            phases[i] += 2 * std::numbers::pi * pitch * p.ratio / pcm.rate;
            double decay = p.decay > 0 ? std::exp(-t / p.decay) : 1;
            value += std::sin(phases[i]) * p.level * decay;
        }
        value *= envelope;
        if (pcm.channels == 1) {
            pcm.samples[at] += float(value * gain);
        } else {
            pcm.samples[at * 2] += float(value * leftGain);
            pcm.samples[at * 2 + 1] += float(value * rightGain);
        }
    }
}

Pcm synthesiseEffect(const std::string& name) {
    if (name == "click") {
        Pcm pcm = silence(0.09, 1);
        addNote(pcm, kWoodBlock, 1250, 0, 0.03, 0.8, 0, false);
        addNote(pcm, kWoodBlock, 520, 0, 0.03, 0.35, 0, false);
        addNoiseBurst(pcm, 0.004, 0.25, 7);
        peakTo(pcm, 0.7f);
        return pcm;
    }
    if (name == "tap") {
        Pcm pcm = silence(0.08, 1);
        addNote(pcm, kWoodBlock, 1900, 0, 0.02, 0.6, 0, false);
        peakTo(pcm, 0.55f);
        return pcm;
    }
    if (name == "pop") {
        Pcm pcm = silence(0.16, 1);
        addNote(pcm, kBubble, 380, 0, 0.07, 0.9, 0, false);
        addNoiseBurst(pcm, 0.003, 0.15, 11);
        peakTo(pcm, 0.7f);
        return pcm;
    }
    if (name == "phonic") {
        Pcm pcm = silence(0.6, 1);
        addNote(pcm, kBell, noteFrequency("E6"), 0, 0.1, 0.6, 0, false);
        // This bell would last until 0.07 + 0.15 + 0.4 = 0.62 s, so it stops at the buffer's 0.6
        // s, when its release is down to about a twentieth.
        addNote(pcm, kBell, noteFrequency("B6"), 0.07, 0.15, 0.5, 0, false);
        peakTo(pcm, 0.6f);
        return pcm;
    }
    if (name == "cheer") {
        // A little fanfare: a rising arpeggio that lands on a warm chord with a bell sparkle.
        Pcm pcm = silence(1.6, 1);
        const char* arpeggio[] = {"C5", "E5", "G5"};
        // The notes start at 0, 0.11 and 0.22 s, so the chord at 0.33 s falls on the next step.
        // The horn's release of 0.25 s lets them overlap.
        for (int i = 0; i < 3; ++i) addNote(pcm, kHorn, noteFrequency(arpeggio[i]), i * 0.11, 0.1, 0.3, 0, false);
        for (const char* note : {"C5", "E5", "G5", "C6"}) addNote(pcm, kHorn, noteFrequency(note), 0.33, 0.8, 0.22, 0, false);
        addNote(pcm, kBell, noteFrequency("C7"), 0.33, 0.2, 0.25, 0, false);
        addNote(pcm, kBell, noteFrequency("G6"), 0.45, 0.2, 0.2, 0, false);
        peakTo(pcm, 0.7f);
        return pcm;
    }
    throw std::invalid_argument("unknown sound effect \"" + name + "\"");
}

}  // namespace assetgen
