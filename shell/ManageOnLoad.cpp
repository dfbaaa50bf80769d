#include "shell/ManageOnLoad.h"

#include "platform/SoundPlayer.h"
#include "platform/ui/Image.h"

namespace sprout {

namespace {
// The only two volumes the button knows; compared exactly. The music rests at a fifth of full scale
// (the home layout starts it there): a background to the words, which are made at full loudness,
// and it steps back further while one plays (MusicDuck), without the button seeing it.
constexpr float kMuted = 0.0f;
constexpr float kPlaying = 0.2f;
}  // namespace

SPROUT_REGISTER(ManageOnLoad) {
    type.Field("MusicOff", &ManageOnLoad::MusicOff)
        .Field("musicOn", &ManageOnLoad::musicOn)
        .Operation("ToggleMusic", &ManageOnLoad::ToggleMusic);
}

void ManageOnLoad::OnFirstFrame() {
    BgAudio = Find("BgMusic");
    Volume = BgAudio->Require<SoundPlayer>().Volume();
    if (Volume == kMuted) Object().Require<Image>().sprite = MusicOff;
    else if (Volume == kPlaying) Object().Require<Image>().sprite = musicOn;
}

// Muting only lowers the volume: the music plays on silently and is heard again from where it is.
void ManageOnLoad::ToggleMusic() {
    if (Volume == kPlaying) {
        Volume = kMuted;
        BgAudio->Require<SoundPlayer>().SetVolume(kMuted);
        Object().Require<Image>().sprite = MusicOff;
    } else if (Volume == kMuted) {
        Object().Require<Image>().sprite = musicOn;
        Volume = kPlaying;
        BgAudio->Require<SoundPlayer>().SetVolume(kPlaying);
    }
}

}  // namespace sprout
