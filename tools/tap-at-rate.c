/* Used by measure-host.sh: taps the X screen through XTest at a fixed rate, four a second unless
 * --every says otherwise, each press held 40 ms, on the points given in turn, and optionally records
 * a PulseAudio source (the null sink's monitor) meanwhile to print, for each release, the
 * milliseconds until sound starts.
 *   tap-at-rate COUNT [--listen SOURCE [--keep FILE.wav]] [--wait SECONDS] [--every SECONDS] X,Y [X,Y...]
 * Prints one line per tap: "tap N", or listening "tap N sound MS first MS": the milliseconds until
 * the sound is heard (about 40 dB below full scale) and until its first sample above silence (no
 * sound within 200 ms: "-"). --keep also writes the whole recording as a WAV file, and adds to each
 * line " at MS": when the tap's release came, in milliseconds from the recording's first sample. The taps keep to a grid of absolute times, so a slow X server does
 * not stretch the rate. --wait
 * starts the taps that many seconds later, recording meanwhile: a null sink's monitor drops what
 * it hears for about a second when a recording begins while nothing plays and a program then
 * opens its sound device, so a program that closes its device when quiet is recorded from before. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <pthread.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kRate = 48000, kChunk = 96, kMostTaps = 1000, kMostSeconds = 300 };
static const double kHoldMs = 40, kListenMs = 200;

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void SleepUntil(double ms) {
    struct timespec t = {(time_t)(ms / 1e3), (long)((ms - (double)(time_t)(ms / 1e3) * 1e3) * 1e6)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, NULL) != 0) {}
}

/* The recording: the loudness of each chunk and the time its last sample was heard, and with --keep
 * its samples. */
static pa_simple* source;
static float* level;
static double* heardAt;
static short* kept;
static atomic_int chunks, stopping;

static void* Listen(void* unused) {
    (void)unused;
    short samples[kChunk];
    while (!stopping && chunks < kRate / kChunk * kMostSeconds) {
        int error;
        if (pa_simple_read(source, samples, sizeof samples, &error) < 0) break;
        pa_usec_t latency = pa_simple_get_latency(source, &error);
        float peak = 0;
        for (int i = 0; i < kChunk; ++i) peak = abs(samples[i]) > peak ? (float)abs(samples[i]) : peak;
        const int chunk = atomic_load(&chunks);
        level[chunk] = peak;
        if (kept) memcpy(kept + (size_t)chunk * kChunk, samples, sizeof samples);
        heardAt[chunk] = NowMs() - latency / 1e3;
        atomic_store(&chunks, chunk + 1);
    }
    return NULL;
}

/* The milliseconds from `release` to the first chunk louder than four times the quietest before it
 * and `above` more, or -1. */
static double SoundAfter(double release, float above) {
    float floor = 1e9f;
    int first = 0;
    while (first < chunks && heardAt[first] < release) ++first;
    for (int i = first - 1; i >= 0 && heardAt[i] > release - 100; --i) floor = level[i] < floor ? level[i] : floor;
    if (floor > 1e8f) floor = 0;
    for (int i = first; i < chunks && heardAt[i] < release + kListenMs; ++i)
        if (level[i] > 4 * floor + above) return heardAt[i] - (double)kChunk / kRate * 1e3 - release;
    return -1;
}

/* The kept recording as a 16-bit mono WAV file. */
static int WriteWav(const char* path) {
    FILE* out = fopen(path, "wb");
    if (!out) return 0;
    const unsigned data = (unsigned)chunks * kChunk * 2, rate = kRate, bytesPerSecond = kRate * 2;
    const unsigned riff = 36 + data, formatSize = 16;
    const unsigned short pcm = 1, mono = 1, blockAlign = 2, bits = 16;
    fwrite("RIFF", 1, 4, out), fwrite(&riff, 4, 1, out), fwrite("WAVEfmt ", 1, 8, out), fwrite(&formatSize, 4, 1, out);
    fwrite(&pcm, 2, 1, out), fwrite(&mono, 2, 1, out), fwrite(&rate, 4, 1, out), fwrite(&bytesPerSecond, 4, 1, out);
    fwrite(&blockAlign, 2, 1, out), fwrite(&bits, 2, 1, out), fwrite("data", 1, 4, out), fwrite(&data, 4, 1, out);
    const int written = fwrite(kept, 2, (size_t)chunks * kChunk, out) == (size_t)chunks * kChunk;
    return fclose(out) == 0 && written;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: tap-at-rate COUNT [--listen SOURCE [--keep FILE.wav]] [--wait SECONDS] [--every SECONDS] X,Y [X,Y...]\n");
        return 2;
    }
    int count = atoi(argv[1]), next = 2;
    const char* listen = NULL;
    const char* keep = NULL;
    double waitMs = 0, periodMs = 250;
    for (; next + 2 < argc && strncmp(argv[next], "--", 2) == 0; next += 2) {
        if (strcmp(argv[next], "--listen") == 0) listen = argv[next + 1];
        else if (strcmp(argv[next], "--keep") == 0) keep = argv[next + 1];
        else if (strcmp(argv[next], "--wait") == 0) waitMs = atof(argv[next + 1]) * 1e3;
        else if (strcmp(argv[next], "--every") == 0) periodMs = atof(argv[next + 1]) * 1e3;
        else return 2;
    }
    /* A tap must fit in its period, and the whole run in the recording. */
    if (waitMs < 0 || waitMs > 60e3 || periodMs < 2 * kHoldMs || periodMs > 60e3) return 2;
    if (count > 0 && (waitMs + count * periodMs) / 1e3 + 1 > kMostSeconds) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display || count <= 0 || count > kMostTaps) return 1;
    pthread_t listener;
    if (listen) {
        pa_sample_spec format = {PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr buffer = {(uint32_t)-1, (uint32_t)-1, (uint32_t)-1, (uint32_t)-1, kChunk * 2};
        int error;
        source = pa_simple_new(NULL, "tap-at-rate", PA_STREAM_RECORD, listen, "taps", &format, NULL, &buffer, &error);
        if (!source) {
            fprintf(stderr, "tap-at-rate: cannot record %s: %s\n", listen, pa_strerror(error));
            return 1;
        }
        level = calloc(kRate / kChunk * kMostSeconds, sizeof *level);
        heardAt = calloc(kRate / kChunk * kMostSeconds, sizeof *heardAt);
        if (keep) kept = calloc((size_t)kRate * kMostSeconds, sizeof *kept);
        pthread_create(&listener, NULL, Listen, NULL);
    }
    double releases[kMostTaps];
    const double start = NowMs() + 300 + waitMs; /* the recording settles first */
    for (int tap = 0; tap < count; ++tap) {
        int x, y;
        if (sscanf(argv[next + tap % (argc - next)], "%d,%d", &x, &y) != 2) return 2;
        const double at = start + tap * periodMs;
        SleepUntil(at - 20);
        XTestFakeMotionEvent(display, 0, x, y, CurrentTime);
        XFlush(display);
        SleepUntil(at);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        SleepUntil(at + kHoldMs);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        releases[tap] = NowMs();
    }
    SleepUntil(start + count * periodMs);
    if (listen) {
        atomic_store(&stopping, 1);
        pthread_join(listener, NULL);
        pa_simple_free(source);
        if (keep && !WriteWav(keep)) {
            fprintf(stderr, "tap-at-rate: cannot write %s\n", keep);
            return 1;
        }
    }
    for (int tap = 0; tap < count; ++tap) {
        if (!listen) {
            printf("tap %d\n", tap);
            continue;
        }
        printf("tap %d", tap);
        /* Heard: about 40 dB below full scale. First: the first sample above the silence, where a
         * sound that starts softly really starts. */
        const double heard = SoundAfter(releases[tap], 300), first = SoundAfter(releases[tap], 16);
        if (heard >= 0) printf(" sound %.1f", heard);
        else printf(" sound -");
        if (first >= 0) printf(" first %.1f", first);
        else printf(" first -");
        /* The first chunk's first sample was heard one chunk before the chunk's time. */
        if (keep && chunks > 0) printf(" at %.1f", releases[tap] - (heardAt[0] - (double)kChunk / kRate * 1e3));
        printf("\n");
    }
    XCloseDisplay(display);
    return 0;
}
