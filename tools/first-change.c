/* Used by measure-host.sh: starts a program and prints the milliseconds until the middle of the X
 * screen first changes, which is when the program's first frame shows (any program: the same clock
 * for the app and for the apps it is compared with). The program is then ended.
 *   first-change COMMAND [ARG...]        (DISPLAY names the X server; exits 1 after 20 s unchanged) */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kSide = 64 };

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The pixels of the square in the middle of the screen. */
static int Grab(Display* display, unsigned long* pixels) {
    int side = kSide, x = (DisplayWidth(display, 0) - side) / 2, y = (DisplayHeight(display, 0) - side) / 2;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, side, side, AllPlanes, ZPixmap);
    if (!image) return 0;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) pixels[j * side + i] = XGetPixel(image, i, j);
    XDestroyImage(image);
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: first-change COMMAND [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first-change: no X display\n");
        return 2;
    }
    static unsigned long before[kSide * kSide], now[kSide * kSide];
    if (!Grab(display, before)) return 2;
    double start = NowMs();
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(child, child);
    int changed = 0;
    while (!changed && NowMs() - start < 20000) {
        struct timespec pause = {0, 1000000};
        nanosleep(&pause, NULL);
        changed = Grab(display, now) && memcmp(before, now, sizeof now) != 0;
    }
    double elapsed = NowMs() - start;
    /* Asked first; a program that does not end within two seconds is made to. */
    kill(-child, SIGTERM);
    for (int tries = 0; tries < 200 && waitpid(child, NULL, WNOHANG) == 0; ++tries) {
        struct timespec pause = {0, 10000000};
        nanosleep(&pause, NULL);
    }
    kill(-child, SIGKILL);
    waitpid(child, NULL, 0);
    if (!changed) return 1;
    printf("%.0f\n", elapsed);
    return 0;
}
