#pragma once
// The home screen's controller: it gathers the content catalogue from the layout and publishes it for
// every other screen, keeps the click, effects and music players alive across screens, remembers the
// scroll position, opens the categories and brings the category buttons in one by one.
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/ui/ScrollView.h"

namespace sprout {

class InitialisingScript : public ScreenBehaviour {
    SPROUT_COMPONENT(InitialisingScript)
public:
    using SpriteArray = Array<const Sprite*>;
    using ClipArray = Array<const SoundClip*>;
    using SpriteArrays = Array<SpriteArray>;

    Array<ObjectRef> AllBtns;
    SpriteArray AlphabetSpriteItems;
    SpriteArrays PhonicSprites = SpriteArrays::New();
    ClipArray AlphabetSounds;
    ClipArray PhonicSounds;
    SpriteArray NumberSpriteItems;
    SpriteArrays NumberPhonicSprites = SpriteArrays::New();
    SpriteArray CountObjects;
    ClipArray NumberSounds;
    SpriteArray ColorSpriteItems;
    SpriteArrays ColorPhonicSprites = SpriteArrays::New();
    ClipArray ColorSounds;
    SpriteArray ShapeSpriteItems;
    SpriteArrays PhonicShapeSprites = SpriteArrays::New();
    ClipArray ShapeSounds;
    const SoundClip* ClickSound = nullptr;
    const SoundClip* EnableSound = nullptr;
    ObjectRef LoadingCanvas;
    ObjectRef RateusCanvas;
    ObjectRef BgAudio;
    SpriteArray A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
    SpriteArray One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten;
    SpriteArray red, blue, green, brown, orange, pink, purple, yellow, white, black;
    SpriteArray circle, square, rectangle, triangle, star, oval, heart, diamond, crescent, hexagon;
    ComponentRef<ScrollBar> ScrollSlider;

    // Finds the music player and groups the phonic sprites per item.
    void OnLoad() override;
    // Finds the click player, restores the scroll position, keeps the sound objects, publishes the
    // catalogue, starts the entrance.
    void OnFirstFrame() override;
    // Remembers the scroll position.
    void OnEveryFrame() override;

    // The click of the home screen's buttons.
    void OneClick();
    // The category buttons: click, loading overlay, then the category's screen.
    void LoadAlphabet();
    void LoadNUmbersMenu();
    void LoadColors();
    void LoadShapes();
    void LoadFruits();
    void LoadVegetables();
    void LoadProfessions();
    void LoadHouseholdItems();
    void LoadCounting();
    // Shows the rate-us popup with its panel growing in.
    void EnableRateUs();

private:
    void OpenCategory(const char* screen);
    void PublishCatalogue() const;
    Sequence ButtonAnimation();

    bool opening_ = false;  // a category's screen is on its way
};

}  // namespace sprout
