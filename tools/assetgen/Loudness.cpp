#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

constexpr double kSilence = -70;

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The two stages of the K-weighting filter (a high shelf of +4 dB above 1.7 kHz, then a high-pass
// at 38 Hz), designed from their analogue prototypes for any sample rate.
std::vector<Biquad> kWeighting(int rate) {
    const double shelfK = std::tan(std::numbers::pi * 1681.974450955533 / rate), shelfQ = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    const double shelfA0 = 1 + shelfK / shelfQ + shelfK * shelfK;
    Biquad shelf{(vh + vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0, 2 * (shelfK * shelfK - vh) / shelfA0,
                 (vh - vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0, 2 * (shelfK * shelfK - 1) / shelfA0,
                 (1 - shelfK / shelfQ + shelfK * shelfK) / shelfA0};
    const double passK = std::tan(std::numbers::pi * 38.13547087602444 / rate), passQ = 0.5003270373238773;
    const double passA0 = 1 + passK / passQ + passK * passK;
    Biquad pass{1, -2, 1, 2 * (passK * passK - 1) / passA0, (1 - passK / passQ + passK * passK) / passA0};
    return {shelf, pass};
}

}  // namespace

double loudestLoudness(const Pcm& pcm) {
    const size_t frames = pcm.samples.size() / pcm.channels;
    std::vector<double> power(frames, 0.0);  // K-weighted, summed over the channels
    const std::vector<Biquad> stages = kWeighting(pcm.rate);
    for (int c = 0; c < pcm.channels; ++c) {
        std::vector<double> x(frames);
        for (size_t f = 0; f < frames; ++f) x[f] = pcm.samples[f * pcm.channels + c];
        for (const Biquad& q : stages) {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (double& v : x) {
                const double y = q.b0 * v + q.b1 * x1 + q.b2 * x2 - q.a1 * y1 - q.a2 * y2;
                x2 = x1, x1 = v, y2 = y1, y1 = y;
                v = y;
            }
        }
        for (size_t f = 0; f < frames; ++f) power[f] += x[f] * x[f];
    }
    // 200 ms windows every 10 ms; a clip shorter than that is one window.
    const size_t window = std::min(frames, size_t(pcm.rate / 5)), hop = std::max(1, pcm.rate / 100);
    if (window == 0) return kSilence;
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t f = 0; f < frames; ++f) prefix[f + 1] = prefix[f] + power[f];
    double loudest = 0;
    for (size_t f = 0; f + window <= frames; f += hop) loudest = std::max(loudest, prefix[f + window] - prefix[f]);
    const double meanSquare = loudest / double(window);
    return meanSquare > 0 ? std::max(kSilence, -0.691 + 10 * std::log10(meanSquare)) : kSilence;
}

void normaliseLoudness(Pcm& pcm, double targetLufs, float peakLimit) {
    const double level = loudestLoudness(pcm);
    if (level <= kSilence) return;
    const float gain = float(std::pow(10.0, (targetLufs - level) / 20));
    // Above the knee, peaks are bent smoothly towards the limit (a tanh curve that meets the straight
    // line with the same slope), so a few loud periods do not turn a whole word down.
    const float knee = peakLimit * 0.7f, room = peakLimit - knee;
    for (float& s : pcm.samples) {
        const float v = s * gain, size = std::abs(v);
        s = size <= knee ? v : std::copysign(knee + room * std::tanh((size - knee) / room), v);
    }
}

}  // namespace assetgen
