#!/usr/bin/python3
"""How far the music steps back under the words, in a recording of the real app (measure-host.sh).

    tools/music-under-words.py RECORDING.wav TAPS

RECORDING.wav is what the sound server played (16-bit mono), TAPS the lines of tap-at-rate --keep
("tap N sound MS first MS at MS"): a board's pictures tapped every two seconds, each tap saying one
word. The music is heard apart from the words in its bass, 55 to 95 Hz, where the spoken clips have
nothing (their rumble is taken out below 90 Hz and the voice is higher): its level there while the
words play (50 to 300 ms after each tap, inside the shortest word) against its level between them
(1.4 to 1.95 s after each tap, when the music has long come back). Prints both and the step back in dB.
"""
import math
import sys
import wave

DURING = (0.05, 0.30)
BETWEEN = (1.40, 1.95)


def biquad(samples, b, a):
    """One second-order section, direct form I."""
    x1 = x2 = y1 = y2 = 0.0
    out = []
    b0, b1, b2 = b
    _, a1, a2 = a
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def section(kind, frequency, rate, q=0.7071):
    """The coefficients of a Butterworth high- or low-pass section (the audio EQ cookbook's)."""
    w = 2 * math.pi * frequency / rate
    alpha, cos = math.sin(w) / (2 * q), math.cos(w)
    if kind == "low":
        b = ((1 - cos) / 2, 1 - cos, (1 - cos) / 2)
    else:
        b = ((1 + cos) / 2, -(1 + cos), (1 + cos) / 2)
    a0 = 1 + alpha
    return tuple(v / a0 for v in b), (1, -2 * cos / a0, (1 - alpha) / a0)


def bass(samples, rate):
    for kind, frequency in (("high", 55), ("high", 55), ("low", 95), ("low", 95)):
        samples = biquad(samples, *section(kind, frequency, rate))
    return samples


def level(samples, rate, windows):
    """The RMS level in dBFS over all the windows (seconds) together."""
    total, count = 0.0, 0
    for start, end in windows:
        part = samples[max(0, int(start * rate)):int(end * rate)]
        total += sum(v * v for v in part)
        count += len(part)
    return 10 * math.log10(total / max(count, 1) + 1e-20)


def main():
    with wave.open(sys.argv[1]) as recording:
        rate = recording.getframerate()
        raw = recording.readframes(recording.getnframes())
    samples = [int.from_bytes(raw[i:i + 2], "little", signed=True) / 32768 for i in range(0, len(raw), 2)]
    taps = []
    with open(sys.argv[2]) as lines:
        for line in lines:
            words = line.split()
            if "at" in words:
                taps.append(float(words[words.index("at") + 1]) / 1e3)
    if not taps:
        sys.exit("music-under-words: no tap times")
    music = bass(samples, rate)
    during = level(music, rate, [(t + DURING[0], t + DURING[1]) for t in taps])
    between = level(music, rate, [(t + BETWEEN[0], t + BETWEEN[1]) for t in taps])
    print(f"music's bass under the words {during:.1f} dBFS, between them {between:.1f} dBFS: "
          f"{between - during:.1f} dB lower under the words ({len(taps)} words)")


if __name__ == "__main__":
    main()
