#pragma once
// Reading a run's sound and volume events for the two promises made to a child about words: a word
// is heard whole unless the child's own tap ends it, and the music steps back while it plays.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/headless/HostEvent.h"

namespace sprout::test {

// True for a spoken clip's id: every clip but the sound effects ("sfx/") and the music ("music/").
bool IsSpoken(const std::string& id);

// How long the clip of an id lasts, in seconds.
using ClipLength = std::function<double(const std::string& id)>;
// The lengths of the clips of `pack`, which must outlive what this returns.
ClipLength LengthsIn(const Assets& pack);
// Every clip `seconds` long, as the test screens' clips are.
ClipLength EveryClip(double seconds);

// One spoken clip as it was heard on the click player "AudioObject": from its start to its end or
// to the next sound that player started, whichever came first.
struct HeardWord {
    std::string id;
    long frame = 0;       // the frame it started in
    double start = 0;     // that frame's clock
    double end = 0;       // when it stopped being heard
    bool cut = false;     // another sound started on the player before the clip's end
    long cutFrame = -1;   // the frame that sound started in
    std::string cutBy;    // its id
};

// The spoken clips of `events` on the click player, in order. Of the sounds the player started in
// one frame under one name, the last is heard (a word's pool plays every clip of that name).
std::vector<HeardWord> WordsHeard(const std::vector<HostEvent>& events, const ClipLength& length);

// Every word that a sound cut in a frame without a tap, one line each ("words/apple at frame 12
// cut by sfx/phonic at frame 30"); none when every word was heard whole or ended by a tap.
std::vector<std::string> WordsCutWithoutATap(const std::vector<HostEvent>& events, const ClipLength& length,
                                             const std::set<long>& tapFrames);

// The frames of the "tap" events of a replay.
std::set<long> TapFrames(const std::vector<HostEvent>& events);

// Every way the music "BgMusic" failed its step back, one line each: while a word was heard it was
// not at least 8 dB under `resting`, or after the word it did not come back to `resting` over about
// 0.3 s, rising evenly (never by more than 2 dB a frame, not back before 0.2 s, back by 0.3 s and a
// frame). The music starts at `resting`, above 0 (not muted); `fps` is the run's frame rate; the run
// goes on for that return after its last word.
std::vector<std::string> MusicStepBackFaults(const std::vector<HostEvent>& events, const ClipLength& length,
                                             float resting, int fps);

// The player a sound of that id belongs on: the music on "BgMusic", the words and the click on the
// click player "AudioObject", the other effects (pops, chimes, the cheer) on "EffectsPlayer".
std::string PlayerFor(const std::string& id);

// Expects of a replay's events (60 frames a second, the music at rest at 0.2 and never muted) that
// every sound played on its player, that some word was said, that every word was heard whole unless
// a tap ended it, and that the music stepped back under every word.
void ExpectWordsHeardWholeAboveTheMusic(const std::vector<HostEvent>& events, const Assets& pack);

}  // namespace sprout::test
