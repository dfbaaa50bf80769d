/* Preloaded into the sprout program by measure-host.sh: writes the wall-clock time of the first
 * presented frame (nanoseconds) to the file named by SPROUT_FIRST_PRESENT. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
    static void (*present)(void*);
    static int reported;
    if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    present(renderer);
    if (reported) return;
    reported = 1;
    const char* file = getenv("SPROUT_FIRST_PRESENT");
    FILE* out = file ? fopen(file, "w") : NULL;
    if (!out) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(out);
}
