#pragma once
// A small home screen and category screens built in code, with the sound objects, the catalogue
// arrays, the rate-us popup and a navigation bar, run on the headless host.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "shell/Config.h"
#include "shell/DestroyDuplicate.h"
#include "shell/InitialisingScript.h"
#include "shell/ManageOnLoad.h"
#include "shell/MenuController.h"

namespace sprout::testing {

class ShellTest : public ::testing::Test {
protected:
    ShellTest();

    // Starts the app on the home screen and runs its first frame.
    void Start() {
        engine.LoadScreen("InitialisingScene");
        host.Step(engine);
    }

    // Presses the button at `path` in the next frame, through its bindings.
    void Press(const std::string& path) {
        engine.QueueInput([this, path] { engine.FindPath(path)->Require<Button>().Press(); });
        host.Step(engine);
    }

    // Presses a button that changes screen and runs the frames until the next screen has loaded,
    // after the click.
    void PressAndLoad(const std::string& path) {
        const std::string from = engine.ActiveScreenName();
        Press(path);
        for (int i = 0; i < 60 && engine.ActiveScreenName() == from; ++i) host.Step(engine);
    }
    // Presses a category button of the home screen and waits for its screen.
    void OpenCategory(const std::string& path) { PressAndLoad(path); }
    // Presses the navigation bar's home button and waits for the home screen.
    void GoHome() { PressAndLoad("NavigationBar/Home"); }

    // Loads a screen and runs its first frame.
    void Open(const std::string& screen) {
        engine.LoadScreen(screen);
        host.Step(engine);
    }

    const Sprite* NewSprite(const std::string& id) {
        sprites.push_back({id, id.substr(id.rfind('/') + 1), id + ".png", 100, 100, 1, 1});
        return &sprites.back();
    }
    const SoundClip* NewClip(const std::string& id, float duration = 0.5f) {
        clips.push_back({id, id.substr(id.rfind('/') + 1), id + ".wav", duration});
        return &clips.back();
    }
    Array<const Sprite*> SpriteArray(const std::string& prefix, int count) {
        auto out = Array<const Sprite*>::New();
        for (int i = 0; i < count; ++i) out.push_back(NewSprite(prefix + std::to_string(i)));
        return out;
    }
    Array<const SoundClip*> ClipArray(const std::string& prefix, int count) {
        auto out = Array<const SoundClip*>::New();
        for (int i = 0; i < count; ++i) out.push_back(NewClip(prefix + std::to_string(i)));
        return out;
    }

    // Adds a binding of `operation` on `target`'s component to the button on `button`.
    static void Bind(SceneObject& button, SceneObject& target, const std::string& component,
                     const std::string& operation, OperationArg argument = {}) {
        Button* b = button.GetComponent<Button>();
        if (!b) b = &button.AddComponent<Button>();
        const OperationInfo* op = TypeRegistry::Global().Find(component)->FindOperation(operation);
        b->onPress.push_back({target.Ref(), component, op, argument});
    }
    // Sets a registered field as a layout would.
    static void SetField(Behaviour& component, const std::string& field, FieldValue value) {
        component.Type().FindField(field)->set(component, value);
    }

    // The sound objects, as the home screen's layout carries them.
    void AddSoundObjects(SceneObject& root);

    // The music button of every screen.
    SceneObject& AddMusicButton(SceneObject& root);

    // The home screen: controller with every catalogue array, hidden category buttons, scroll bar,
    // loading overlay, rate-us popup, sound objects and music button.
    virtual void BuildHome(SceneObject& root);

    // A category screen with its navigation bar.
    void BuildCategory(SceneObject& root);

    InitialisingScript& Home() const { return *engine.FindPath("Controller")->GetComponent<InitialisingScript>(); }
    SoundPlayer& Player(const std::string& name) const { return engine.Find(name)->Require<SoundPlayer>(); }
    // Objects of that name, kept or on the screen, not counting those being removed.
    size_t Living(const std::string& name) const {
        size_t count = 0;
        engine.ForEachObject([&](SceneObject& o) { count += o.Name() == name && !o.MarkedForDestruction(); });
        return count;
    }
    // The sound events of one player.
    std::vector<std::string> SoundsOf(const std::string& player) const;

    std::deque<Sprite> sprites;
    std::deque<SoundClip> clips;
    const SoundClip* click = NewClip("sfx/click", 0.3f);
    const SoundClip* pop = NewClip("sfx/pop", 0.2f);
    const SoundClip* musicLoop = NewClip("music/loop", 30);
    const Sprite* musicOnSprite = NewSprite("ui/music_on");
    const Sprite* musicOffSprite = NewSprite("ui/music_off");
    int buttonCount = 9;
    HeadlessHost host;
    Engine engine{host};
};

}  // namespace sprout::testing
