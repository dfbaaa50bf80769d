/*
 * Turns a chord list and melody into one stereo buffer of fixed length, one bar of four beats per
 * chord. composeLoop goes bar by bar: chordNotes gives three MIDI notes, midiFrequency turns them
 * into pitches for pad, bass and music box, and the melody text is read word by word for the
 * flute. The voices are mixed into the same samples by addNote, so the level is set once at the
 * end, when the sum is known.
 */
#include "Music.h"

#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr int kRate = 44100;

const Tone kPad{{{1, 1, 0}, {2, 0.18, 0}, {3, 0.05, 0}}, 0.45, 0.6, 0.002};
const Tone kMusicBox{{{1, 1, 0.4}, {3.9, 0.12, 0.08}, {2, 0.15, 0.2}}, 0.004, 0.35};
const Tone kBass{{{1, 1, 0.9}, {2, 0.25, 0.4}}, 0.01, 0.2};
const Tone kFlute{{{1, 1, 0}, {2, 0.12, 0}, {3, 0.04, 0}}, 0.06, 0.18, 0.004};

// Equal temperament from A at 440 Hz: note 69 gives 440, note 57 gives 220. The 12.0 keeps the
// division from dropping the fraction.
double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Root (as MIDI note in octave 3) and the three chord tones of a chord name like "F", "Bb" or "Dm".
std::vector<int> chordNotes(const std::string& chord) {
    // Semitones above C for the letters A to G, so "Bb" is 48 + 11 - 1 = 58 and gives 58, 62, 65,
    // and "Dm" gives 50, 53, 57.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};
    if (chord.empty() || chord[0] < 'A' || chord[0] > 'G') throw std::invalid_argument("bad chord \"" + chord + "\"");
    int root = 48 + steps[chord[0] - 'A'];
    size_t at = 1;
    if (at < chord.size() && chord[at] == 'b') --root, ++at;
    else if (at < chord.size() && chord[at] == '#') ++root, ++at;
    // What follows the root must be exactly "m" or nothing; "Dm7" is refused rather than played as
    // Dm.
    bool minor = chord.substr(at) == "m";
    if (!minor && at != chord.size()) throw std::invalid_argument("bad chord \"" + chord + "\"");
    return {root, root + (minor ? 3 : 4), root + 7};
}

}  // namespace

Pcm composeLoop(const nlohmann::json& music) {
    double bpm = music.at("bpm").get<double>();
    const auto& chords = music.at("chords");
    const auto& melody = music.at("melody");
    if (chords.size() != melody.size()) throw std::runtime_error("the music needs one melody bar per chord");
    double beat = 60.0 / bpm, bar = beat * 4;
    Pcm pcm;
    pcm.rate = kRate;
    pcm.channels = 2;
    // Whole frames are rounded first and then doubled for two channels: 8 bars at 120 bpm are 16
    // s, 705600 frames, 1411200 samples.
    pcm.samples.assign(size_t(std::llround(bar * chords.size() * kRate)) * 2, 0.f);

    for (size_t b = 0; b < chords.size(); ++b) {
        std::vector<int> notes = chordNotes(chords[b].get<std::string>());
        double start = b * bar;
        // Pad: the chord held through the bar, a little spread.
        for (size_t i = 0; i < notes.size(); ++i)
            addNote(pcm, kPad, midiFrequency(notes[i] + 12), start, bar * 0.92, 0.07, (int(i) - 1) * 0.4, true);
        // Bass on beats one and three.
        addNote(pcm, kBass, midiFrequency(notes[0] - 12), start, beat * 1.6, 0.22, 0, true);
        addNote(pcm, kBass, midiFrequency(notes[0] - 12), start + 2 * beat, beat * 1.6, 0.16, 0, true);
        // Music box: eighth notes up and down the chord, an octave higher.
        const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
        // For F (53, 57, 60) this plays 77, 81, 84, 89, 84, 81, 84, 81; step 3 is no chord index
        // but the root once more, an octave above step 0.
        for (int i = 0; i < 8; ++i) {
            int step = pattern[i];
            int note = step == 3 ? notes[0] + 36 : notes[step] + 24;
            addNote(pcm, kMusicBox, midiFrequency(note), start + i * beat / 2, beat / 2, i % 2 ? 0.07 : 0.09,
                    i % 2 ? 0.35 : -0.35, true);
        }
        // The tune.
        std::istringstream words(melody[b].get<std::string>());
        // Moves on by the full written length, rests included, while a note sounds for 0.9 of it,
        // which leaves a small gap before the next.
        double at = start;
        for (std::string word; words >> word;) {
            size_t colon = word.find(':');
            if (colon == std::string::npos) throw std::runtime_error("melody word \"" + word + "\" needs note:beats");
            double beats = std::stod(word.substr(colon + 1));
            std::string note = word.substr(0, colon);
            if (note != "r") addNote(pcm, kFlute, noteFrequency(note), at, beats * beat * 0.9, 0.12, 0.05, true);
            at += beats * beat;
        }
        // The tolerance absorbs rounding from adding fractions of beats; a short or long bar would
        // shift the tune against the chords.
        if (std::abs(at - start - bar) > 1e-6) throw std::runtime_error("melody bar " + std::to_string(b) + " is not four beats");
    }
    // Leave headroom: the music plays under speech.
    float peak = 0;
    // Silence, or a recipe without chords, leaves the peak at 0 and must not be divided by.
    for (float s : pcm.samples) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : pcm.samples) s *= 0.7f / peak;
    return pcm;
}

}  // namespace assetgen
