/*
 * Turns a run's recorded events into lists of plain-text faults about spoken clips and the music
 * under them. WordsHeard works out from start times and clip lengths what was audible on the click
 * player, and both checks build on its list: one asks which sound cut a word, the other follows
 * the music's volume frame by frame during and after it. The last function runs both on a replay
 * and expects empty lists. Nothing is kept between calls, and the events must be in time order.
 */
#include "tests/support/HeardWhole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace sprout::test {

namespace {

constexpr double kEpsilon = 1e-9;
// What the promises allow: the music at least this far under its rest while a word plays, back at
// its rest this long after the word, and rising no faster than this.
constexpr double kLeastStepBack = 8;       // dB
constexpr double kReturn = 0.3;            // s
constexpr double kEarliestBack = 0.2;      // s
constexpr double kLargestRise = 2;         // dB a frame

std::string At(const std::string& id, long frame) { return id + " at frame " + std::to_string(frame); }

// The first frame whose clock is at or after `seconds`.
long FrameAt(double seconds, int fps) { return std::lround(std::ceil(seconds * fps - 1e-6)); }

// The music's volume as last set in or before a frame.
class MusicVolume {
public:
    MusicVolume(const std::vector<HostEvent>& events, float resting) : resting_(resting) {
        for (const HostEvent& e : events)
            if (e.kind == "volume" && e.player == "BgMusic") changes_.emplace_back(e.frame, e.volume);
    }
    // Relies on the changes being in frame order: the search stops at the first later one, and the
    // last of several in one frame wins. With changes at frames 10 and 20, frame 15 gives the
    // value set at 10 and frame 9 the resting volume.
    double At(long frame) const {
        double volume = resting_;
        for (const auto& [changed, to] : changes_) {
            if (changed > frame) break;
            volume = to;
        }
        return volume;
    }

private:
    float resting_;
    std::vector<std::pair<long, float>> changes_;
};

}  // namespace

ClipLength LengthsIn(const Assets& pack) {
    return [&pack](const std::string& id) -> double { return pack.FindClip(id)->duration; };
}

ClipLength EveryClip(double seconds) {
    return [seconds](const std::string&) { return seconds; };
}

bool IsSpoken(const std::string& id) { return id.rfind("sfx/", 0) != 0 && id.rfind("music/", 0) != 0; }

std::vector<HeardWord> WordsHeard(const std::vector<HostEvent>& events, const ClipLength& length) {
    std::vector<const HostEvent*> sounds;
    for (const HostEvent& e : events) {
        if (e.kind != "sound" || e.player != "AudioObject") continue;
        // Without this, the earlier of two same-named clips started together would count as a word
        // cut at its very start.
        if (!sounds.empty() && sounds.back()->frame == e.frame && sounds.back()->clip == e.clip) sounds.pop_back();
        sounds.push_back(&e);
    }
    std::vector<HeardWord> words;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const HostEvent& e = *sounds[i];
        if (!IsSpoken(e.id)) continue;
        HeardWord word;
        word.id = e.id;
        word.frame = e.frame;
        word.start = e.t;
        word.end = e.t + length(e.id);
        // The next sound may be a click as well as a word. A word from 2.0 s lasting 1.5 s is cut
        // by a sound at 3.0 s, but is whole if that sound starts at 3.5 s; the epsilon keeps
        // rounding from turning that into a cut.
        if (i + 1 < sounds.size() && sounds[i + 1]->t < word.end - kEpsilon) {
            word.cut = true;
            word.end = sounds[i + 1]->t;
            word.cutFrame = sounds[i + 1]->frame;
            word.cutBy = sounds[i + 1]->id;
        }
        words.push_back(word);
    }
    return words;
}

std::vector<std::string> WordsCutWithoutATap(const std::vector<HostEvent>& events, const ClipLength& length,
                                             const std::set<long>& tapFrames) {
    std::vector<std::string> cuts;
    // A tap excuses a cut only in the very frame the cutting sound started, not a frame earlier or
    // later.
    for (const HeardWord& word : WordsHeard(events, length))
        if (word.cut && !tapFrames.count(word.cutFrame))
            cuts.push_back(At(word.id, word.frame) + " cut by " + At(word.cutBy, word.cutFrame));
    return cuts;
}

std::set<long> TapFrames(const std::vector<HostEvent>& events) {
    std::set<long> frames;
    for (const HostEvent& e : events)
        if (e.kind == "tap") frames.insert(e.frame);
    return frames;
}

std::vector<std::string> MusicStepBackFaults(const std::vector<HostEvent>& events, const ClipLength& length,
                                             float resting, int fps) {
    const MusicVolume music(events, resting);
    // Decibels become a factor on the volume: 8 dB down is about 0.398, so music resting at 0.2
    // must be at or below about 0.08.
    const double under = resting * std::pow(10.0, -kLeastStepBack / 20);
    const std::vector<HeardWord> words = WordsHeard(events, length);
    std::vector<std::string> faults;
    for (size_t i = 0; i < words.size(); ++i) {
        const HeardWord& word = words[i];
        const long end = FrameAt(word.end, fps);
        for (long f = word.frame; f < end; ++f) {
            if (music.At(f) <= under + kEpsilon) continue;
            faults.push_back(At(word.id, word.frame) + ": the music at " + std::to_string(music.At(f)) +
                             " in frame " + std::to_string(f));
            break;  // the first frame says it
        }
        // The next word holds the music back again before it could be back.
        if (i + 1 < words.size() && words[i + 1].start < word.end + kReturn + 1.0 / fps) continue;
        // At 60 frames a second this is 18 frames and one to spare, so music under a word ending
        // at frame 100 must be back at frame 119.
        const long back = end + FrameAt(kReturn, fps) + 1;
        for (long f = end + 1; f <= back; ++f) {
            const double before = music.At(f - 1), now = music.At(f);
            // A steady or rising volume passes while the rise stays within 2 dB, a factor of about
            // 1.26: 0.10 may go to 0.125 but not to 0.13. A rise from 0 has no finite ratio, so it
            // is let through.
            if (now + kEpsilon >= before && (before == 0 || 20 * std::log10(now / before) <= kLargestRise)) continue;
            faults.push_back(At(word.id, word.frame) + ": the music went from " + std::to_string(before) + " to " +
                             std::to_string(now) + " in frame " + std::to_string(f));
            break;
        }
        if (music.At(end + FrameAt(kEarliestBack, fps)) >= resting - kEpsilon)
            faults.push_back(At(word.id, word.frame) + ": the music was back within " + std::to_string(kEarliestBack) +
                             " s of the word's end");
        if (std::abs(music.At(back) - resting) > 1e-6)
            faults.push_back(At(word.id, word.frame) + ": the music at " + std::to_string(music.At(back)) +
                             " in frame " + std::to_string(back) + ", not back at " + std::to_string(resting));
    }
    return faults;
}

std::string PlayerFor(const std::string& id) {
    // Music must be ruled out first, because everything left after the click and the words falls
    // through to the effects player.
    if (id.rfind("music/", 0) == 0) return "BgMusic";
    if (IsSpoken(id) || id == "sfx/click") return "AudioObject";
    return "EffectsPlayer";
}

void ExpectWordsHeardWholeAboveTheMusic(const std::vector<HostEvent>& events, const Assets& pack) {
    size_t words = 0;
    for (const HostEvent& e : events) {
        if (e.kind != "sound") continue;
        EXPECT_EQ(e.player, PlayerFor(e.id)) << e.id << " at frame " << e.frame;
        words += IsSpoken(e.id);
    }
    // A run without words would give two empty lists below and pass having checked nothing.
    EXPECT_GT(words, 0u) << "no word was said";
    const ClipLength length = LengthsIn(pack);
    EXPECT_EQ(WordsCutWithoutATap(events, length, TapFrames(events)), std::vector<std::string>{});
    EXPECT_EQ(MusicStepBackFaults(events, length, 0.2f, 60), std::vector<std::string>{});
}

}  // namespace sprout::test
