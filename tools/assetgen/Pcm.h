#pragma once
// Sound as float samples, and the clean-up every spoken clip gets: rumble removed, silence trimmed.
#include <filesystem>
#include <vector>

namespace assetgen {

struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1 to 1

    // Length in seconds.
    double duration() const { return samples.empty() ? 0 : double(samples.size() / channels) / rate; }
};

// Reads a 16-bit PCM RIFF/WAVE file; throws std::runtime_error on anything else.
Pcm readWav(const std::filesystem::path& file);
// Where trimSilence cut, in frames of the sound it was given: the clip keeps [first, end) and its
// fade-out starts at `fadeOut`. An `end` past the given sound means a short decay was added after
// a sound that stopped while still audible.
struct Trim {
    size_t first = 0;
    size_t fadeOut = 0;
    size_t end = 0;
};

// Cuts leading and trailing silence, keeping a lead-in just long enough to fade in and a short
// tail, with soft edges.
Trim trimSilence(Pcm& pcm);
// Removes the rumble below the voice (under about 90 Hz), which a synthesiser leaves as a thump
// where a word starts.
void removeRumble(Pcm& pcm);
// Draws back the peaks of a sound that was cut off at full scale (samples beyond 1 follow).
void repairClipping(Pcm& pcm);

}  // namespace assetgen
