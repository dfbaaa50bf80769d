#pragma once
// What every lesson's test screen shares: its own sprites and clips, button bindings made in code, and
// a headless host run frame by frame with the sounds it heard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Fault.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "tests/support/HostEvents.h"
#include "tests/support/SoundPlayers.h"

namespace sprout::test {

// Sprites and clips named as the asset pack names them (the name is the id's last segment).
class TestAssets {
public:
    const Sprite* AddSprite(const std::string& id);
    // A clip half a second long, or as long as SetClipLengths says.
    const SoundClip* AddClip(const std::string& id);
    // Makes every clip, those made so far and those made later, last `seconds`.
    void SetClipLengths(float seconds);

private:
    std::deque<Sprite> sprites_;
    std::deque<SoundClip> clips_;
    float clipSeconds_ = 0.5f;
};

// A press of `button` calls `operation` of the `component` on `target`, passing `argument`.
void Bind(SceneObject& button, SceneObject& target, const char* component, const char* operation,
                 ObjectRef argument = {});

// A headless host and engine at `fps` frames a second; the screen's first frame is frame 0.
struct LessonScreen {
    explicit LessonScreen(ScreenSize screen, std::uint64_t seed, int fps = 60) : host(fps, screen), engine(host, seed) {}

    // --- Running ---
    // Runs frames until frame `frame` has run (the screen's first frame is frame 0).
    void RunTo(long frame) {
        while (host.Frame() < frame) host.Step(engine);
    }
    // The first frame at or after `seconds` from the screen's first frame.
    long FrameAt(double seconds) const { return std::lround(std::ceil(seconds * host.Fps() - 1e-6)); }
    // Runs frames until the first frame at or after `seconds` has run.
    void RunToTime(double seconds) { RunTo(FrameAt(seconds)); }
    // Presses the button of the object at `path` in the next frame and runs that frame.
    void Press(const std::string& path) {
        Button* button = Object(path).GetComponent<Button>();
        engine.QueueInput([button] { button->Press(); });
        host.Step(engine);
    }

    // --- Looking ---
    SceneObject& Object(const std::string& path) const {
        SceneObject* object = engine.ScreenRoot().FindPath(path);
        if (!object) throw Fault("no object " + path);
        return *object;
    }
    // The clips started so far, by name, in order.
    std::vector<std::string> SoundsHeard() const;
    // The clips started in the frame last run.
    std::vector<std::string> SoundsThisFrame() const { return ClipsStartedIn(host, host.Frame()); }

    TestAssets assets;
    HeadlessHost host;
    Engine engine;
};

}  // namespace sprout::test
