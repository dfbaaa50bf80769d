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

void trimSilence(Pcm& pcm) {
    const size_t window = std::max(1, pcm.rate / 100);  // 10 ms
    size_t frames = pcm.samples.size() / pcm.channels;
    if (frames < window) return;
    float loudest = 0;
    for (size_t f = 0; f + window <= frames; f += window) loudest = std::max(loudest, windowRms(pcm, f, window));
    if (loudest <= 0) return;
    // Weak fricatives (the f of "fish") sit 40 to 45 dB below the vowels; the synthesiser's silence
    // at the end is below -65 dB: the end cuts only what is quieter than -54 dB. Its opening pause,
    // though, hums at -48 to -55 dB for up to 0.2 s: the start is where three windows in a row
    // (30 ms) reach -46 dB, which the hum never does and speech always does.
    const float endThreshold = loudest * 0.002f, startThreshold = loudest * 0.005f;
    auto loud = [&](size_t f) { return windowRms(pcm, f, window) >= startThreshold; };
    size_t first = 0, last = frames;
    while (first + 3 * window <= frames && !(loud(first) && loud(first + window) && loud(first + 2 * window)))
        first += window;
    while (last >= window && windowRms(pcm, last - window, window) < endThreshold) last -= window;
    if (first >= last) return;
    // A tap's sound must start at once: 10 ms before the start, just room for the fade in.
    size_t leadIn = pcm.rate * 10 / 1000, tail = pcm.rate * 100 / 1000;
    first = first > leadIn ? first - leadIn : 0;
    last = std::min(frames, last + tail);
    pcm.samples = std::vector<float>(pcm.samples.begin() + first * pcm.channels, pcm.samples.begin() + last * pcm.channels);
    // Short fades so the cut edges do not click.
    size_t fade = std::min<size_t>(pcm.rate * 8 / 1000, (last - first) / 4);
    size_t kept = last - first;
    for (size_t f = 0; f < fade; ++f) {
        float gain = float(f) / fade;
        for (int c = 0; c < pcm.channels; ++c) {
            pcm.samples[f * pcm.channels + c] *= gain;
            pcm.samples[(kept - 1 - f) * pcm.channels + c] *= gain;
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

void normaliseLoudness(Pcm& pcm, float targetRms, float peakLimit) {
    // Level of the voiced part only: windows quieter than a tenth of the loudest are ignored.
    const size_t window = std::max(1, pcm.rate / 50);
    size_t frames = pcm.samples.size() / pcm.channels;
    std::vector<float> levels;
    for (size_t f = 0; f + window <= frames; f += window) levels.push_back(windowRms(pcm, f, window));
    if (levels.empty()) return;
    float loudest = *std::max_element(levels.begin(), levels.end());
    double sum = 0;
    size_t counted = 0;
    for (float level : levels)
        if (level >= loudest * 0.1f) {
            sum += double(level) * level;
            ++counted;
        }
    float rms = counted ? float(std::sqrt(sum / counted)) : 0.f;
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::abs(s));
    if (rms <= 0 || peak <= 0) return;
    float gain = std::min(targetRms / rms, peakLimit / peak);
    for (float& s : pcm.samples) s *= gain;
}

}  // namespace assetgen
