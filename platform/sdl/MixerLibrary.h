#pragma once
// The SDL2_mixer functions that the mixer calls, as a table found when the sound opens. The program
// does not link SDL2_mixer: the library and those that only it needs (its MIDI synthesiser and its
// decoders, fourteen in all on Debian 12) would be loaded before the first frame, which needs none.
// The header is still the one SDL2_mixer installs, so each function's type is its declaration's.
// The browser build links SDL2_mixer into the program and fills the table with its functions.
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace sprout {

// The functions, by their names without "Mix_". The header's macros are calls of these:
// Mix_PlayChannel is PlayChannelTimed without a time limit, Mix_LoadWAV is LoadWAV_RW of
// SDL_RWFromFile, Mix_GetError is SDL_GetError.
#define SPROUT_MIXER_FUNCTIONS(X)                                                                      \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(QuerySpec) X(LoadWAV_RW)         \
    X(LoadMUS_RW) X(FreeChunk) X(FreeMusic) X(PlayChannelTimed) X(PlayMusic) X(Volume) X(VolumeMusic) \
    X(HaltChannel) X(HaltMusic) X(Pause) X(PauseMusic) X(Resume) X(ResumeMusic) X(Playing)           \
    X(PlayingMusic) X(GetChunk) X(GetMusicPosition) X(SetMusicPosition)

struct MixerLibrary {
#define SPROUT_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    SPROUT_MIXER_FUNCTIONS(SPROUT_MIXER_FIELD)
#undef SPROUT_MIXER_FIELD
};

// The functions, or why they cannot be had.
struct MixerLoad {
    std::optional<MixerLibrary> functions;
    std::string failure;
};

// The system's SDL2_mixer, loaded by the first call; every later call gives the same answer.
const MixerLoad& SystemMixerLibrary();

#ifndef __EMSCRIPTEN__
// The soname of the SDL2_mixer that the system's package installs.
inline constexpr const char* kMixerLibraryFile = "libSDL2_mixer-2.0.so.0";
// Loads the shared library `file` and finds the functions in it. A library that has them all stays
// loaded for good; one that lacks one is let go, and the failure names the function.
MixerLoad LoadMixerLibrary(const char* file);
#endif

}  // namespace sprout
