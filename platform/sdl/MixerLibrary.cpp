/*
 * Fills a table of SDL2_mixer function pointers on first use and keeps the outcome, a failure
 * included, in a function-local static. The browser build takes the addresses of linked functions;
 * elsewhere each is looked up by name in a library opened at run time.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

namespace sprout {

#ifdef __EMSCRIPTEN__

const MixerLoad& SystemMixerLibrary() {
    static const MixerLoad linked = [] {
        MixerLibrary functions;
#define SPROUT_MIXER_LINKED(name) functions.name = &::Mix_##name;
        SPROUT_MIXER_FUNCTIONS(SPROUT_MIXER_LINKED)
#undef SPROUT_MIXER_LINKED
        return MixerLoad{functions, ""};
    }();
    return linked;
}

#else

namespace {
template <class Function>
bool FindFunction(void* library, const char* name, Function& function) {
    // The cast's type is deduced from the table field passed in.
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}
}  // namespace

MixerLoad LoadMixerLibrary(const char* file) {
    void* library = SDL_LoadObject(file);
    if (!library) return {std::nullopt, SDL_GetError()};
    MixerLibrary functions;
    // Stops at the first function that is missing, whose name SDL's error then gives.
#define SPROUT_MIXER_FIND(name) &&FindFunction(library, "Mix_" #name, functions.name)
    // Expands to true && FindFunction(library, "Mix_Init", functions.Init) && and so on; the
    // leading true gives the first && its left operand.
    if (true SPROUT_MIXER_FUNCTIONS(SPROUT_MIXER_FIND)) return {functions, ""};
#undef SPROUT_MIXER_FIND
    // Copied before unloading, as SDL_GetError returns SDL's own buffer, which later SDL calls may
    // overwrite.
    std::string failure = SDL_GetError();
    SDL_UnloadObject(library);
    return {std::nullopt, failure};
}

const MixerLoad& SystemMixerLibrary() {
    static const MixerLoad loaded = LoadMixerLibrary(kMixerLibraryFile);
    return loaded;
}

#endif

}  // namespace sprout
