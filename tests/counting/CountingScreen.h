#pragma once
// A small "Numbers_Counting" screen built in code, with its own pictures and clips and a headless
// host, for frame-by-frame tests of the counting board and its countable objects. Objects are tapped
// through the real hit testing, at pixels of the 1280 x 800 screen (80 pixels per world unit).
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "counting/Contreller_Counting.h"
#include "counting/ObjectCounter.h"
#include "effects/Animations.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/support/HostEvents.h"
#include "tests/support/SoundPlayers.h"

namespace sprout::test {

// The template's own sizes, which boards of eight to ten keep for kinds without a size of their own.
constexpr float kTemplateScale = 0.9f;
constexpr float kTemplateNumeralScale = 0.8f;

// The screen: the click player, a camera, the template of a countable object (turned, to show that
// copies are not), the prompt, ten number buttons "0" to "9" and ten marker arrays. Markers sit 3
// world units apart in rows of five, so that no two objects touch at any scale.
struct CountingScreen {
    explicit CountingScreen(std::vector<std::string> kinds = {"star"}, std::uint64_t seed = 1, int fps = 60);

    void Build(SceneObject& root);

    // Where marker i of every layout is.
    static Vec3 MarkerPlace(int i) { return {-6.0f + 3.0f * static_cast<float>(i % 5), i < 5 ? 1.5f : -2.5f, 0.5f}; }

    // --- Running ---
    // Presses the number button named `name` in the next frame and runs that frame.
    void Pick(const std::string& name) {
        Button* button = engine.ScreenRoot().FindPath("Numbers/" + name)->GetComponent<Button>();
        engine.QueueInput([button] { button->Press(); });
        host.Step(engine);
    }
    // A finger on a world point in the next frame, then the frame runs.
    void TapAt(Vec3 world) {
        const Vec2 pixel = WorldToPixel(engine, world);
        pointer.Press(0, pixel);
        pointer.Release(0, pixel);
        host.Step(engine);
    }
    // A tap on the centre of object i of the board on show.
    void Tap(int i) { TapAt(Board().at(i)->Position()); }
    void RunFrames(int frames) { host.Steps(engine, frames); }

    // --- Looking ---
    Contreller_Counting& Controller() const {
        return engine.ScreenRoot().FindPath("Controller")->Require<Contreller_Counting>();
    }
    const Array<ObjectRef>& Board() const { return Controller().Instantiated; }
    SceneObject& Numeral(int i) const { return Board().at(i)->Child(0); }
    const SceneObject& Prompt() const { return *engine.ScreenRoot().FindPath("Prompt"); }
    // The top-level copies of the template alive now, the template itself left out.
    size_t CopiesAlive() const {
        size_t copies = 0;
        for (const auto& object : engine.ScreenRoot().Children())
            copies += object->Name() == "CountObject" && object->Position().y > -39;
        return copies;
    }
    // The clips started in the frame last run, by name.
    std::vector<std::string> SoundsThisFrame() const { return ClipsStartedIn(host, host.Frame()); }

    const Sprite* AddSprite(const std::string& id, float width, float height) {
        sprites_.push_back({id, id.substr(id.rfind('/') + 1), "", 0, 0, width, height});
        return &sprites_.back();
    }
    const SoundClip* AddClip(const std::string& id) {
        clips_.push_back({id, id.substr(id.rfind('/') + 1), "", 0.5f});
        return &clips_.back();
    }

    std::deque<Sprite> sprites_;
    std::deque<SoundClip> clips_;
    HeadlessHost host;
    Engine engine;
    PointerInput pointer{engine};
};

}  // namespace sprout::test
