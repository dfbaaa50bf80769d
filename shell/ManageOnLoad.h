#pragma once
// The music button: mutes and unmutes the persistent music player and shows which state it is in.
// The state is the music player's own volume, so it carries over from screen to screen.
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class ManageOnLoad : public Behaviour {
    SPROUT_COMPONENT(ManageOnLoad)
public:
    float Volume = 0;
    ObjectRef BgAudio;
    const Sprite* MusicOff = nullptr;
    const Sprite* musicOn = nullptr;

    // Reads the music state and shows it.
    void OnFirstFrame() override;
    // Switches between muted (0) and playing (0.2); any other volume leaves the button inert.
    void ToggleMusic();
};

}  // namespace sprout
