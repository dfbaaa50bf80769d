#pragma once
// A small picture board built in code, with its own clip pool and a headless host, for frame-by-frame
// tests of AnimatorScript: the click player, the controller and a row of pictures, each inactive with
// its button, its Animations and a name that is its word.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "effects/Animations.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Poses.h"
#include "tests/support/SoundPlayers.h"
#include "vocabulary/AnimatorScript.h"

namespace sprout::test {

// Twelve words; "mystery" has no clip and "apple" has two (ids words/apple and words2/apple).
inline std::vector<std::string> TwelveWords() {
    return {"apple", "banana", "grapes", "orange", "mystery", "pear", "cherries", "peach", "lemon", "kiwi",
            "mango", "coconut"};
}

// The screen loads in the first frame run (frame 0), pictures one world unit apart along x.
struct BoardScreen {
    explicit BoardScreen(int fps = 60, std::vector<std::string> words = TwelveWords())
        : host(fps, {1280, 800}), engine(host), words_(std::move(words)) {
        Array<const SoundClip*> pool = Array<const SoundClip*>::New();
        for (const auto& word : words_)
            if (word != "mystery") pool.push_back(AddClip("words/" + word));
        pool.push_back(AddClip("words2/apple"));
        AnimatorScript::WordClips = pool;
        engine.AddScreen("Fruits", [this](SceneObject& root) { Build(root); });
        engine.LoadScreen("Fruits");
    }

    void Build(SceneObject& root) {
        AddSoundPlayers(root);
        SceneObject& controllerObject = root.AddChild("Controller");
        auto& board = controllerObject.AddComponent<AnimatorScript>();
        board.EnableSound = AddClip("sfx/pop");
        board.AllObjects = Array<ObjectRef>::New();
        const OperationInfo* animate = TypeRegistry::Global().Find("AnimatorScript")->FindOperation("AnimateObject");
        for (size_t i = 0; i < words_.size(); ++i) {
            SceneObject& picture = root.AddChild(words_[i]);
            picture.SetPosition({static_cast<float>(i), 0, 0});
            picture.AddComponent<Image>();
            picture.AddComponent<Button>().onPress.push_back(
                {controllerObject.Ref(), "AnimatorScript", animate, {picture.Ref(), 0}});
            picture.AddComponent<Animations>();
            picture.SetActive(false);
            board.AllObjects.push_back(picture.Ref());
        }
    }

    // --- Running ---
    // Runs frames until frame `frame` has run.
    void RunTo(long frame) {
        while (host.Frame() < frame) host.Step(engine);
    }
    // Runs past the entrance and forgets its sounds.
    void PastEntrance() {
        RunTo(90);
        host.ClearEvents();
    }
    // Presses the picture's button in the next frame and runs that frame; returns the frame.
    long Tap(const std::string& word) {
        Button* button = Picture(word).GetComponent<Button>();
        engine.QueueInput([button] { button->Press(); });
        host.Step(engine);
        return host.Frame();
    }
    // Seeds the engine so that the next taps draw these reactions (0 grow and rock, 1 hop, 2 shake).
    // Nothing else draws while a grow or a hop runs, so the draws are the taps'.
    void NextReactions(const std::vector<int>& reactions) {
        for (std::uint64_t seed = 1;; ++seed) {
            Random random(seed);
            bool match = true;
            for (int r : reactions) match = match && random.Range(0, 3) == r;
            if (!match) continue;
            engine.GetRandom().Seed(seed);
            return;
        }
    }

    // --- Looking ---
    SceneObject& Picture(const std::string& word) const {
        SceneObject* object = engine.ScreenRoot().FindPath(word);
        if (!object) throw Fault("no picture " + word);
        return *object;
    }
    Animations& Motion(const std::string& word) const { return *Picture(word).GetComponent<Animations>(); }
    bool Ready(const std::string& word) const { return Picture(word).GetComponent<Button>()->enabled; }
    // The clips started so far, by id, in order: the words on the click player, the pops on the
    // effects player.
    std::vector<std::string> Heard() const {
        std::vector<std::string> ids;
        for (const auto& e : host.EventsOf("sound")) {
            EXPECT_EQ(e.player, IsSpoken(e.id) ? "AudioObject" : "EffectsPlayer") << e.id;
            ids.push_back(e.id);
        }
        return ids;
    }

    HeadlessHost host;
    Engine engine;

private:
    const SoundClip* AddClip(const std::string& id) {
        clips_.push_back({id, id.substr(id.rfind('/') + 1), "", 0.5f});
        return &clips_.back();
    }
    std::vector<std::string> words_;
    std::deque<SoundClip> clips_;
};

}  // namespace sprout::test
