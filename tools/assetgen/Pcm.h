#pragma once
// Sound as float samples, and the clean-up every spoken clip gets: silence trimmed, level evened out.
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
// Cuts leading and trailing silence, keeping a short lead-in and tail, with soft edges.
void trimSilence(Pcm& pcm);
// Draws back the peaks of a sound that was cut off at full scale (samples beyond 1 follow).
void repairClipping(Pcm& pcm);
// Scales the sound so that its speaking level is `targetRms` while no peak exceeds `peakLimit`.
void normaliseLoudness(Pcm& pcm, float targetRms, float peakLimit);

}  // namespace assetgen
