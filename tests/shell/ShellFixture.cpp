/*
 * Builds small home and category screens from objects made in code, so tests can run the shell
 * without layouts or an asset pack. The constructor registers one builder per screen name, and
 * loading a name gives that builder the root to fill. The builders create objects first, then join
 * them by references and by button bindings that name a component and an operation. Sprites and
 * clips come from the fixture's own stores, which must outlive the screens pointing into them.
 */
#include "tests/shell/ShellFixture.h"

namespace sprout::testing {

ShellTest::ShellTest() {
    // This value outlives each fixture, so a scroll position left by one test would otherwise
    // reach the next.
    Config::SliderValue = 0;  // a new run of the app
    // BuildHome is virtual and called through this, so a derived fixture's override builds the
    // screen when it loads after construction.
    engine.AddScreen("InitialisingScene", [this](SceneObject& root) { BuildHome(root); });
    for (const char* name : {"Alphabets", "Colors", "Numbers_Menu"})
        engine.AddScreen(name, [this](SceneObject& root) { BuildCategory(root); });
}

void ShellTest::AddSoundObjects(SceneObject& root) {
    // This local is the scene object and hides the member click, which is the sound clip.
    auto& click = root.AddChild("AudioObject");
    click.AddComponent<SoundPlayer>();
    // Every build of the home screen adds both sound objects again; this component keeps a return
    // home from leaving two of each.
    click.AddComponent<DestroyDuplicate>();
    auto& music = root.AddChild("BgMusic");
    auto& player = music.AddComponent<SoundPlayer>();
    player.clip = musicLoop;
    player.loop = true;
    player.playOnStart = true;
    SetField(player, "volume", {0.2f});
    music.AddComponent<DestroyDuplicate>();
}

SceneObject& ShellTest::AddMusicButton(SceneObject& root) {
    auto& button = root.AddChild("Music");
    button.AddComponent<Image>().sprite = musicOnSprite;
    auto& toggle = button.AddComponent<ManageOnLoad>();
    toggle.MusicOff = musicOffSprite;
    toggle.musicOn = musicOnSprite;
    // The button is its own target, since ManageOnLoad sits on the same object.
    Bind(button, button, "ManageOnLoad", "ToggleMusic");
    return button;
}

void ShellTest::BuildHome(SceneObject& root) {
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
        // Only Btn0 opens the alphabet; with nine buttons, Btn1 to Btn8 all bind LoadColors.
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
    auto& rate = panel.AddChild("Rate");
    Bind(rate, controllerObject, "MenuController", "SubmitReview");
    menu.RateButton = rate.Ref();
    Bind(panel.AddChild("Later"), controllerObject, "MenuController", "DisableRateus");
    home.RateusCanvas = popup.Ref();
    AddMusicButton(root);

    home.ClickSound = click;
    home.EnableSound = pop;
    // Ids count from zero, letters/0 to letters/25, and the name is the part after the last slash.
    // List sizes must cover what the screens index, such as 26 letters and 10 numbers.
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
    // Each letter gets its own three sprites, but the ids repeat: 78 sprites share
    // phonics/letters/0 to 2, so an id does not tell which letter a picture belongs to.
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

void ShellTest::BuildCategory(SceneObject& root) {
    root.AddChild("Camera").AddComponent<Camera>();
    auto& bar = root.AddChild("NavigationBar");
    auto& menu = bar.AddComponent<MenuController>();
    menu.ClickSound = click;
    // GoHome presses this button by the path NavigationBar/Home, so both object names must stay.
    Bind(bar.AddChild("Home"), bar, "MenuController", "GotoHOme");
    AddMusicButton(bar);
}

// Clips come back in event order with repeats kept; a player that made no sound gives an empty
// list.
std::vector<std::string> ShellTest::SoundsOf(const std::string& player) const {
    std::vector<std::string> out;
    for (const auto& e : host.EventsOf("sound"))
        if (e.player == player) out.push_back(e.clip);
    return out;
}

}  // namespace sprout::testing
