/*
 * Puts together the clip pool and hands it to the controller class before the layout opens; later
 * it turns the host's sound events back into clip names.
 */
#include "tests/vocabulary/ProfessionsScreen.h"

namespace sprout::test {

ProfessionsScreen::ProfessionsScreen(ScreenSize screen, std::uint64_t seed,
                                     std::vector<std::string> unspoken, int fps)
    : LayoutScreen(screen, seed, fps) {
    pack.Add(SoundClip{"words2/astronaut", "astronaut", "", 0.5f});
    Array<const SoundClip*> pool = Array<const SoundClip*>::New();
    for (const SoundClip* clip : pack.ClipsUnder("words"))
        if (std::find(unspoken.begin(), unspoken.end(), clip->name) == unspoken.end()) pool.push_back(clip);
    // Added whatever `unspoken` holds, so leaving out "astronaut" drops its clip from words but
    // keeps this one.
    pool.push_back(pack.FindClip("words2/astronaut"));
    Controller_Learning::PhonicClips = pool;
    Open("Professions");
}

// A negative frame takes the sounds of the whole run.
std::vector<std::string> ProfessionsScreen::WordsFrom(long frame) const {
    std::vector<std::string> names;
    for (const auto& e : host.EventsOf("sound"))
        if (e.player == "AudioObject" && (frame < 0 || e.frame == frame)) names.push_back(e.clip);
    return names;
}

}  // namespace sprout::test
