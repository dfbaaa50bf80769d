/* Used by measure-host.sh as the floor the app is measured against: the least an SDL program can
 * do with a window and a sound device. It opens a 1280x800 window and a sound device as the
 * app's (44.1 kHz stereo, 512 frames), fills the window once, and on each mouse release queues a short click, so
 * start to first frame, idle CPU, busy CPU and tap to sound all have a bare value beside the app's.
 *   bare-sdl                 (runs until its window is closed or it is sent SIGTERM) */
#include <SDL.h>
#include <math.h>

enum { kRate = 44100, kClickFrames = kRate / 20 };

/* A 50 ms click: a 1 kHz tone that fades out, loud enough to stand well above silence. */
static void MakeClick(Sint16* frames) {
    for (int i = 0; i < kClickFrames; ++i) {
        double fade = 1.0 - (double)i / kClickFrames;
        frames[2 * i] = frames[2 * i + 1] = (Sint16)(12000.0 * fade * sin(2.0 * M_PI * 1000.0 * i / kRate));
    }
}

static void Fill(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 120, 190, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        SDL_Log("bare-sdl: %s", SDL_GetError());
        return 1;
    }
    // Drawn as the app draws where there is no GPU: the software renderer straight to the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare-sdl", 0, 0, 1280, 800, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    SDL_AudioSpec want = {.freq = kRate, .format = AUDIO_S16SYS, .channels = 2, .samples = 512};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(NULL, 0, &want, NULL, 0);
    if (!renderer || !device) {
        SDL_Log("bare-sdl: %s", SDL_GetError());
        return 1;
    }
    static Sint16 click[2 * kClickFrames];
    MakeClick(click);
    SDL_PauseAudioDevice(device, 0);
    Fill(renderer);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        if (event.type == SDL_MOUSEBUTTONUP) {
            SDL_ClearQueuedAudio(device);
            SDL_QueueAudio(device, click, sizeof click);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Fill(renderer);
        }
    }
    SDL_CloseAudioDevice(device);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
