#include "Tempo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

Pcm changeTempo(const Pcm& pcm, double tempo) {
    // Pieces of 30 ms, laid down every 15 ms under a Hann window (which sums to one at that
    // overlap); each is taken from near where the tempo says, shifted by up to 8 ms to where it
    // best continues the piece before, so pitch periods line up and nothing warbles.
    const size_t channels = pcm.channels, frames = pcm.samples.size() / channels;
    const size_t piece = std::max<size_t>(4, size_t(pcm.rate) * 30 / 1000), hop = piece / 2;
    const size_t reach = size_t(pcm.rate) * 8 / 1000;
    Pcm out;
    out.rate = pcm.rate;
    out.channels = pcm.channels;
    if (frames < piece || tempo <= 0) {
        out.samples = pcm.samples;
        return out;
    }
    const size_t outFrames = size_t(double(frames) / tempo);
    out.samples.assign((outFrames + piece) * channels, 0.f);
    std::vector<float> window(piece);
    for (size_t i = 0; i < piece; ++i) window[i] = float(0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * double(i) / double(piece)));
    auto mono = [&](size_t f) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c) sum += pcm.samples[f * channels + c];
        return sum;
    };
    size_t previous = 0;  // where the last piece was taken from
    for (size_t at = 0; at < outFrames; at += hop) {
        const size_t nominal = size_t(double(at) * tempo);
        size_t from = std::min(nominal, frames - piece);
        if (at > 0) {
            // The natural continuation of the previous piece is `hop` frames after it: pick the
            // candidate whose start correlates best with that.
            const size_t follow = std::min(previous + hop, frames - piece);
            const size_t lowest = nominal > reach ? nominal - reach : 0, highest = std::min(nominal + reach, frames - piece);
            double best = -1e30;
            for (size_t candidate = lowest; candidate <= highest; ++candidate) {
                double score = 0;
                for (size_t i = 0; i < hop; ++i) score += double(mono(candidate + i)) * mono(follow + i);
                if (score > best) best = score, from = candidate;
            }
        }
        for (size_t i = 0; i < piece && at + i < outFrames + piece; ++i)
            for (size_t c = 0; c < channels; ++c)
                out.samples[(at + i) * channels + c] += window[i] * pcm.samples[(from + i) * channels + c];
        previous = from;
    }
    out.samples.resize(outFrames * channels);
    return out;
}

}  // namespace assetgen
