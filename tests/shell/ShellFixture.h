#pragma once
// A small home screen and category screens built in code, with the sound objects, the catalogue
// arrays, the rate-us popup and a navigation bar, run on the headless host.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "kit/MusicDuck.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "shell/Config.h"
#include "shell/DestroyDuplicate.h"
#include "shell/InitialisingScript.h"
#include "shell/ManageOnLoad.h"
#include "shell/MenuController.h"

namespace sprout::testing {

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        Config::SliderValue = 0;  // a new run of the app
        engine.AddScreen("InitialisingScene", [this](SceneObject& root) { BuildHome(root); });
        for (const char* name : {"Alphabets", "Colors", "Numbers_Menu"})
            engine.AddScreen(name, [this](SceneObject& root) { BuildCategory(root); });
    }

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
    void AddSoundObjects(SceneObject& root) {
        for (const char* name : {"AudioObject", "EffectsPlayer"}) {
            auto& player = root.AddChild(name);
            player.AddComponent<SoundPlayer>();
            player.AddComponent<DestroyDuplicate>();
        }
        auto& music = root.AddChild("BgMusic");
        auto& player = music.AddComponent<SoundPlayer>();
        player.clip = musicLoop;
        player.loop = true;
        player.playOnStart = true;
        SetField(player, "volume", {0.2f});
        music.AddComponent<MusicDuck>();
        music.AddComponent<DestroyDuplicate>();
    }

    // The music button of every screen.
    SceneObject& AddMusicButton(SceneObject& root) {
        auto& button = root.AddChild("Music");
        button.AddComponent<Image>().sprite = musicOnSprite;
        auto& toggle = button.AddComponent<ManageOnLoad>();
        toggle.MusicOff = musicOffSprite;
        toggle.musicOn = musicOnSprite;
        Bind(button, button, "ManageOnLoad", "ToggleMusic");
        return button;
    }

    // The home screen: controller with every catalogue array, hidden category buttons, scroll bar,
    // loading overlay, rate-us popup, sound objects and music button.
    virtual void BuildHome(SceneObject& root) {
        root.AddChild("Camera").AddComponent<Camera>();
        AddSoundObjects(root);
        auto& controllerObject = root.AddChild("Controller");
        auto& home = controllerObject.AddComponent<InitialisingScript>();
        auto& menu = controllerObject.AddComponent<MenuController>();
        menu.ClickSound = click;

        home.AllBtns = Array<ObjectRef>::New();
        auto& row = root.AddChild("Buttons");
        for (int i = 0; i < buttonCount; ++i) {
            auto& button = row.AddChild("Btn" + std::to_string(i));
            button.SetActive(false);
            button.SetLocalScale({1.2f, 1.2f, 1});
            Bind(button, controllerObject, "InitialisingScript", i == 0 ? "LoadAlphabet" : "LoadColors");
            home.AllBtns.push_back(button.Ref());
        }
        auto& bar = root.AddChild("ScrollBar").AddComponent<ScrollBar>();
        home.ScrollSlider = &bar;

        auto& loading = root.AddChild("Loading");
        loading.SetActive(false);
        home.LoadingCanvas = loading.Ref();
        auto& popup = root.AddChild("RateUs_canvas");
        popup.SetActive(false);
        auto& panel = popup.AddChild("Panel");
        panel.AddComponent<RectTransform>();
        auto& rate = panel.AddChild("Rate");
        rate.AddComponent<RectTransform>();
        Bind(rate, controllerObject, "MenuController", "SubmitReview");
        menu.RateButton = rate.Ref();
        auto& later = panel.AddChild("Later");
        later.AddComponent<RectTransform>();
        Bind(later, controllerObject, "MenuController", "DisableRateus");
        home.RateusCanvas = popup.Ref();
        AddMusicButton(root);

        home.ClickSound = click;
        home.EnableSound = pop;
        home.AlphabetSpriteItems = SpriteArray("letters/", 26);
        home.AlphabetSounds = ClipArray("letters/", 26);
        home.PhonicSounds = ClipArray("words/w", 40);
        home.NumberSpriteItems = SpriteArray("numbers/", 10);
        home.CountObjects = SpriteArray("count/c", 5);
        home.NumberSounds = ClipArray("numbers/", 10);
        home.ColorSpriteItems = SpriteArray("colors/", 10);
        home.ColorSounds = ClipArray("colors/", 10);
        home.ShapeSpriteItems = SpriteArray("shapes/", 10);
        home.ShapeSounds = ClipArray("shapes/", 10);
        for (auto* letter : {&home.A, &home.B, &home.C, &home.D, &home.E, &home.F, &home.G, &home.H, &home.I,
                             &home.J, &home.K, &home.L, &home.M, &home.N, &home.O, &home.P, &home.Q, &home.R,
                             &home.S, &home.T, &home.U, &home.V, &home.W, &home.X, &home.Y, &home.Z})
            *letter = SpriteArray("phonics/letters/", 3);
        for (auto* item : {&home.One, &home.Two, &home.Three, &home.Four, &home.Five, &home.Six, &home.Seven,
                           &home.Eight, &home.Nine, &home.Ten, &home.red, &home.blue, &home.green, &home.brown,
                           &home.orange, &home.pink, &home.purple, &home.yellow, &home.white, &home.black,
                           &home.circle, &home.square, &home.rectangle, &home.triangle, &home.star, &home.oval,
                           &home.heart, &home.diamond, &home.crescent, &home.hexagon})
            *item = SpriteArray("phonics/items/", 3);
    }

    // A category screen with its navigation bar.
    void BuildCategory(SceneObject& root) {
        root.AddChild("Camera").AddComponent<Camera>();
        auto& bar = root.AddChild("NavigationBar");
        auto& menu = bar.AddComponent<MenuController>();
        menu.ClickSound = click;
        Bind(bar.AddChild("Home"), bar, "MenuController", "GotoHOme");
        AddMusicButton(bar);
    }

    InitialisingScript& Home() const { return *engine.FindPath("Controller")->GetComponent<InitialisingScript>(); }
    SoundPlayer& Player(const std::string& name) const { return engine.Find(name)->Require<SoundPlayer>(); }
    // Objects of that name, kept or on the screen, not counting those being removed.
    size_t Living(const std::string& name) const {
        size_t count = 0;
        engine.ForEachObject([&](SceneObject& o) { count += o.Name() == name && !o.MarkedForDestruction(); });
        return count;
    }
    // The sound events of one player.
    std::vector<std::string> SoundsOf(const std::string& player) const {
        std::vector<std::string> out;
        for (const auto& e : host.EventsOf("sound"))
            if (e.player == player) out.push_back(e.clip);
        return out;
    }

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
