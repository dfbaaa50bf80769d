#include "Pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

namespace {

uint32_t readLe32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t readLe16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// The level of a window of frames, all channels together.
float windowRms(const Pcm& pcm, size_t firstFrame, size_t frames) {
    double sum = 0;
    size_t begin = firstFrame * pcm.channels, end = std::min(pcm.samples.size(), (firstFrame + frames) * pcm.channels);
    for (size_t i = begin; i < end; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
    return end > begin ? float(std::sqrt(sum / double(end - begin))) : 0.f;
}

}  // namespace

Pcm readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        throw std::runtime_error(file.string() + ": not a WAVE file");
    Pcm pcm;
    int bits = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = readLe32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        if (at + 8 + size > bytes.size()) size = uint32_t(bytes.size() - at - 8);
        if (!std::memcmp(&bytes[at], "fmt ", 4) && size >= 16) {
            if (readLe16(body) != 1) throw std::runtime_error(file.string() + ": not plain PCM");
            pcm.channels = readLe16(body + 2);
            pcm.rate = int(readLe32(body + 4));
            bits = readLe16(body + 14);
            haveFormat = true;
        } else if (!std::memcmp(&bytes[at], "data", 4)) {
            if (!haveFormat || bits != 16 || pcm.channels < 1)
                throw std::runtime_error(file.string() + ": only 16-bit PCM is read");
            pcm.samples.resize(size / 2);
            for (size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = int16_t(readLe16(body + 2 * i)) / 32768.f;
            return pcm;
        }
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(file.string() + ": no sound data");
}

Trim trimSilence(Pcm& pcm) {
    const size_t window = std::max(1, pcm.rate / 100);  // 10 ms
    const size_t frames = pcm.samples.size() / pcm.channels;
    Trim whole{0, frames, frames};
    if (frames < window) return whole;
    std::vector<float> levels;
    for (size_t f = 0; f + window <= frames; f += window) levels.push_back(windowRms(pcm, f, window));
    const float loudest = *std::max_element(levels.begin(), levels.end());
    if (loudest <= 0) return whole;
    // The synthesiser's opening pause hums at -48 to -55 dB for up to 0.2 s: speech is found where
    // three windows in a row (30 ms) reach -46 dB, which the hum never does and speech always does.
    // The release burst of a stop or "ch" reaches -46 dB too, but a dip of 20 to 40 ms follows it,
    // so from there the start steps back over every window at -46 dB or louder that lies within
    // 70 ms before it: a burst is kept whole, an isolated click far out in the pause is not.
    const float startThreshold = loudest * 0.005f;
    const size_t count = levels.size();
    auto loud = [&](size_t w) { return levels[w] >= startThreshold; };
    size_t start = 0;
    while (start + 3 <= count && !(loud(start) && loud(start + 1) && loud(start + 2))) ++start;
    if (start + 3 > count) return whole;
    constexpr size_t kLookBack = 7;  // windows, 70 ms
    for (bool stepped = true; stepped;) {
        stepped = false;
        for (size_t w = start > kLookBack ? start - kLookBack : 0; w < start; ++w)
            if (loud(w)) {
                start = w;
                stepped = true;
                break;
            }
    }
    // Weak fricatives (the f of "fish") sit 40 to 45 dB below the vowels and the synthesiser's end
    // silence below -65 dB: the end keeps everything down to -54 dB and a 100 ms tail after it, and
    // fades out only after the last window above -50 dB.
    const float cutThreshold = loudest * 0.002f, fadeThreshold = loudest * 0.00316f;
    size_t lastKept = count, lastAudible = count;
    while (lastKept > start && levels[lastKept - 1] < cutThreshold) --lastKept;
    while (lastAudible > start && levels[lastAudible - 1] <= fadeThreshold) --lastAudible;
    // The clip starts just before the speech: only its fade-in lies over the pause, so that the word
    // is heard as soon as a tap starts it and a burst at its start keeps its edge. A word begins far
    // below its loudest, so 2 ms of fade are enough that its first sample makes no click.
    const size_t tail = pcm.rate * 100 / 1000, fade = pcm.rate * 8 / 1000, leadIn = pcm.rate * 2 / 1000;
    Trim trim;
    trim.first = start * window > leadIn ? start * window - leadIn : 0;
    trim.end = std::min(frames, lastKept * window + tail);
    const size_t audibleEnd = std::min(frames, lastAudible * window);
    std::vector<float> kept(pcm.samples.begin() + trim.first * pcm.channels, pcm.samples.begin() + trim.end * pcm.channels);
    if (trim.end >= audibleEnd + fade) {
        trim.fadeOut = trim.end - fade;
    } else {
        // The synthesiser stopped while the word was still audible (it ends about 25 ms after a
        // final "s"): the last 40 ms are played again backwards, which continues the sound without
        // a jump, and fade out there, so the word's own end is kept whole.
        const size_t decay = std::min<size_t>(pcm.rate * 40 / 1000, trim.end - trim.first);
        for (size_t f = 0; f < decay; ++f)
            for (int c = 0; c < pcm.channels; ++c) kept.push_back(pcm.samples[(trim.end - 1 - f) * pcm.channels + c]);
        trim.fadeOut = trim.end;
        trim.end += decay;
    }
    const size_t keptFrames = trim.end - trim.first, fadeIn = std::min(leadIn, keptFrames / 4);
    for (size_t f = 0; f < fadeIn; ++f)
        for (int c = 0; c < pcm.channels; ++c) kept[f * pcm.channels + c] *= float(f) / fadeIn;
    const size_t fadeOutFrames = trim.end - trim.fadeOut;
    for (size_t f = trim.fadeOut; f < trim.end; ++f)
        for (int c = 0; c < pcm.channels; ++c)
            kept[(f - trim.first) * pcm.channels + c] *= float(trim.end - f) / fadeOutFrames;
    pcm.samples = std::move(kept);
    return trim;
}

void removeRumble(Pcm& pcm) {
    // A fourth-order Butterworth high-pass at 90 Hz as two biquads (Q 0.54 and 1.31); the voice's
    // lowest notes sit near 150 Hz and lose under 1 dB.
    constexpr double kCorner = 90, kPi = 3.14159265358979323846;
    for (double q : {0.5411961, 1.3065630}) {
        const double w = 2 * kPi * kCorner / pcm.rate, alpha = std::sin(w) / (2 * q), cosw = std::cos(w);
        const double a0 = 1 + alpha;
        const double b0 = (1 + cosw) / 2 / a0, b1 = -(1 + cosw) / a0, b2 = b0;
        const double a1 = -2 * cosw / a0, a2 = (1 - alpha) / a0;
        for (int c = 0; c < pcm.channels; ++c) {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (size_t i = c; i < pcm.samples.size(); i += pcm.channels) {
                const double x = pcm.samples[i], y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                x2 = x1, x1 = x, y2 = y1, y1 = y;
                pcm.samples[i] = float(y);
            }
        }
    }
}

void repairClipping(Pcm& pcm) {
    constexpr float kFullScale = 32767.f / 32768;
    const size_t frames = pcm.samples.size() / pcm.channels;
    for (int c = 0; c < pcm.channels; ++c) {
        auto at = [&](size_t f) -> float& { return pcm.samples[f * pcm.channels + c]; };
        for (size_t f = 2; f + 2 < frames; ++f) {
            if (std::abs(at(f)) < kFullScale) continue;
            size_t end = f;  // the run of saturated samples is [f, end)
            while (end + 2 < frames && std::abs(at(end)) >= kFullScale) ++end;
            // A cubic from the sample before the run to the one after it, leaving each with the slope
            // the wave had there, so the cut-off peak is drawn back as it was.
            const float p0 = at(f - 1), p1 = at(end), span = float(end - f + 1);
            const float m0 = (at(f - 1) - at(f - 2)) * span, m1 = (at(end + 1) - at(end)) * span;
            for (size_t k = f; k < end; ++k) {
                const float t = float(k - f + 1) / span, t2 = t * t, t3 = t2 * t;
                at(k) = (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
            }
            f = end;
        }
    }
}

}  // namespace assetgen
