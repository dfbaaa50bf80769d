#pragma once
// The home screen's three persistent sound players, for a screen built in code.
#include "kit/MusicDuck.h"
#include "platform/Asset.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"

namespace sprout::test {

// The music's level at rest, as the home layout starts it.
inline constexpr float kMusicResting = 0.2f;

// Adds the click player "AudioObject", the effects player "EffectsPlayer" and the music "BgMusic"
// at its resting level, stepping back under words, to `root`. The music's loop is not started: the
// step back moves its volume all the same, and the sounds heard stay those of the screen.
inline void AddSoundPlayers(SceneObject& root) {
    static const SoundClip loop{"music/loop", "loop", "", 8};
    root.AddChild("AudioObject").AddComponent<SoundPlayer>();
    root.AddChild("EffectsPlayer").AddComponent<SoundPlayer>();
    SceneObject& music = root.AddChild("BgMusic");
    SoundPlayer& player = music.AddComponent<SoundPlayer>();
    player.clip = &loop;
    player.loop = true;
    player.Type().FindField("volume")->set(player, {kMusicResting});
    music.AddComponent<MusicDuck>();
}

}  // namespace sprout::test
