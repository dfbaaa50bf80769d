/*
 * Runs the home screen and hands its pictures and sounds to the lesson and counting screens.
 * Registration ties the layout's arrays to members and refuses lists too short to be indexed.
 * Loading gathers the single arrays into ordered lists; the first frame then finds the sound
 * players, restores the scroll position, publishes the lists into static members of other
 * controllers and starts revealing the buttons. A tap on a category goes through one shared path
 * that shows the loading overlay and asks for the screen after the click. The flag opening_ links
 * that path to the button reveal, which stops once a screen is on its way.
 */
#include "shell/InitialisingScript.h"

#include "counting/Contreller_Counting.h"
#include "counting/ObjectCounter.h"
#include "kit/ScreenSupport.h"
#include "lessons/Controller_Alphabet.h"
#include "lessons/Controller_Colors.h"
#include "lessons/Controller_Numbers.h"
#include "lessons/Controller_Shapes.h"
#include "lessons/PhonicController.h"
#include "lessons/PhonicController_Colors.h"
#include "lessons/PhonicController_Number.h"
#include "lessons/PhonicController_Shapes.h"
#include "platform/Engine.h"
#include "shell/ClickThenLoad.h"
#include "shell/Config.h"
#include "vocabulary/AnimatorScript.h"
#include "vocabulary/Controller_Learning.h"

namespace sprout {

namespace {

// The pictures a lesson shows of one letter, number, colour or shape at a time.
constexpr size_t kPicturesPerItem = 3;

// A rule: the array holds at least `count` entries; `why` says what for.
FieldRule AtLeast(size_t count, const std::string& why) {
    // The rule outlives this call, so count and why are captured by value. An empty result means
    // the field passes; a list of 2 checked against 3 gives "needs at least 3 entries (...), has
    // 2".
    return [count, why](const FieldValue& value) -> std::string {
        // std::get throws when the value holds something other than a list, so this rule belongs
        // on array fields only.
        const size_t has = std::get<FieldValue::List>(value.value).size();
        if (has >= count) return "";
        return "needs at least " + std::to_string(count) + (count == 1 ? " entry (" : " entries (") + why + "), has " +
               std::to_string(has);
    };
}

// The screens index the catalogue by the positions of their buttons and picture slots: a list too
// short for them is refused with the layout, not found by a child's tap.
void RequireWhatTheScreensIndex(TypeBuilder<InitialisingScript>& type) {
    // The minimum is the highest position in use plus one: 26 letters take positions 0 to 25, so a
    // list of 25 would have nothing for Z.
    for (const char* field : {"AlphabetSpriteItems", "AlphabetSounds"}) type.Requires(field, AtLeast(26, "one for each letter"));
    for (const char* field : {"NumberSpriteItems", "NumberSounds"}) type.Requires(field, AtLeast(10, "one for each number"));
    for (const char* field : {"ColorSpriteItems", "ColorSounds"}) type.Requires(field, AtLeast(10, "one for each colour"));
    for (const char* field : {"ShapeSpriteItems", "ShapeSounds"}) type.Requires(field, AtLeast(10, "one for each shape"));
    type.Requires("CountObjects", AtLeast(1, "the pictures to count"));
    const FieldRule pictures = AtLeast(kPicturesPerItem, "the pictures a lesson shows of the item");
    // Builds the one-character field names "A" to "Z" by stepping through the character codes, and
    // gives all 26 the same three-picture rule.
    for (char letter = 'A'; letter <= 'Z'; ++letter) type.Requires(std::string(1, letter), pictures);
    // These names have to match the strings given to Field in the registration below; a group that
    // is added or renamed there needs the same change here.
    for (const char* group : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
                              "red", "blue", "green", "brown", "orange", "pink", "purple", "yellow", "white", "black",
                              "circle", "square", "rectangle", "triangle", "star", "oval", "heart", "diamond",
                              "crescent", "hexagon"})
        type.Requires(group, pictures);
}

}  // namespace

// Only the fields the layout sets are registered; the run-time ones are filled here.
SPROUT_REGISTER(InitialisingScript) {
    // The strings are the names the fields and operations are known by, separate from the C++
    // identifiers. Renaming a member therefore leaves its string alone, and the capital U in
    // "LoadNUmbersMenu" is part of that name.
    type
        .Field("AllBtns", &InitialisingScript::AllBtns)
        .Field("AlphabetSpriteItems", &InitialisingScript::AlphabetSpriteItems)
        .Field("AlphabetSounds", &InitialisingScript::AlphabetSounds)
        .Field("PhonicSounds", &InitialisingScript::PhonicSounds)
        .Field("NumberSpriteItems", &InitialisingScript::NumberSpriteItems)
        .Field("CountObjects", &InitialisingScript::CountObjects)
        .Field("NumberSounds", &InitialisingScript::NumberSounds)
        .Field("ColorSpriteItems", &InitialisingScript::ColorSpriteItems)
        .Field("ColorSounds", &InitialisingScript::ColorSounds)
        .Field("ShapeSpriteItems", &InitialisingScript::ShapeSpriteItems)
        .Field("ShapeSounds", &InitialisingScript::ShapeSounds)
        .Field("ClickSound", &InitialisingScript::ClickSound)
        .Field("EnableSound", &InitialisingScript::EnableSound)
        .Field("LoadingCanvas", &InitialisingScript::LoadingCanvas)
        .Field("RateusCanvas", &InitialisingScript::RateusCanvas)
        .Field("A", &InitialisingScript::A)
        .Field("B", &InitialisingScript::B)
        .Field("C", &InitialisingScript::C)
        .Field("D", &InitialisingScript::D)
        .Field("E", &InitialisingScript::E)
        .Field("F", &InitialisingScript::F)
        .Field("G", &InitialisingScript::G)
        .Field("H", &InitialisingScript::H)
        .Field("I", &InitialisingScript::I)
        .Field("J", &InitialisingScript::J)
        .Field("K", &InitialisingScript::K)
        .Field("L", &InitialisingScript::L)
        .Field("M", &InitialisingScript::M)
        .Field("N", &InitialisingScript::N)
        .Field("O", &InitialisingScript::O)
        .Field("P", &InitialisingScript::P)
        .Field("Q", &InitialisingScript::Q)
        .Field("R", &InitialisingScript::R)
        .Field("S", &InitialisingScript::S)
        .Field("T", &InitialisingScript::T)
        .Field("U", &InitialisingScript::U)
        .Field("V", &InitialisingScript::V)
        .Field("W", &InitialisingScript::W)
        .Field("X", &InitialisingScript::X)
        .Field("Y", &InitialisingScript::Y)
        .Field("Z", &InitialisingScript::Z)
        .Field("One", &InitialisingScript::One)
        .Field("Two", &InitialisingScript::Two)
        .Field("Three", &InitialisingScript::Three)
        .Field("Four", &InitialisingScript::Four)
        .Field("Five", &InitialisingScript::Five)
        .Field("Six", &InitialisingScript::Six)
        .Field("Seven", &InitialisingScript::Seven)
        .Field("Eight", &InitialisingScript::Eight)
        .Field("Nine", &InitialisingScript::Nine)
        .Field("Ten", &InitialisingScript::Ten)
        .Field("red", &InitialisingScript::red)
        .Field("blue", &InitialisingScript::blue)
        .Field("green", &InitialisingScript::green)
        .Field("brown", &InitialisingScript::brown)
        .Field("orange", &InitialisingScript::orange)
        .Field("pink", &InitialisingScript::pink)
        .Field("purple", &InitialisingScript::purple)
        .Field("yellow", &InitialisingScript::yellow)
        .Field("white", &InitialisingScript::white)
        .Field("black", &InitialisingScript::black)
        .Field("circle", &InitialisingScript::circle)
        .Field("square", &InitialisingScript::square)
        .Field("rectangle", &InitialisingScript::rectangle)
        .Field("triangle", &InitialisingScript::triangle)
        .Field("star", &InitialisingScript::star)
        .Field("oval", &InitialisingScript::oval)
        .Field("heart", &InitialisingScript::heart)
        .Field("diamond", &InitialisingScript::diamond)
        .Field("crescent", &InitialisingScript::crescent)
        .Field("hexagon", &InitialisingScript::hexagon)
        .Field("ScrollSlider", &InitialisingScript::ScrollSlider)
        .Operation("OneClick", &InitialisingScript::OneClick)
        .Operation("LoadAlphabet", &InitialisingScript::LoadAlphabet)
        .Operation("LoadNUmbersMenu", &InitialisingScript::LoadNUmbersMenu)
        .Operation("LoadColors", &InitialisingScript::LoadColors)
        .Operation("LoadShapes", &InitialisingScript::LoadShapes)
        .Operation("LoadFruits", &InitialisingScript::LoadFruits)
        .Operation("LoadVegetables", &InitialisingScript::LoadVegetables)
        .Operation("LoadProfessions", &InitialisingScript::LoadProfessions)
        .Operation("LoadHouseholdItems", &InitialisingScript::LoadHouseholdItems)
        .Operation("LoadCounting", &InitialisingScript::LoadCounting)
        .Operation("EnableRateUs", &InitialisingScript::EnableRateUs);
    // Comes after the fields have been added, since the rules refer to them by name.
    RequireWhatTheScreensIndex(type);
}

// Builds the nested lists that PublishCatalogue hands out later. The loops append without
// clearing, so they count on running once for each object.
void InitialisingScript::OnLoad() {
    // Looked up by object name. OnFirstFrame dereferences the result without a check, so the home
    // screen has to contain an object called "BgMusic".
    BgAudio = Find("BgMusic");

    // The lists refer to the layout's arrays, so every table shares the same assets.
    for (const SpriteArray& letter : {A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z})
        PhonicSprites.push_back(letter);
    // The place in the braces becomes the index: One is at 0 and Ten at 9, so a number n sits at n
    // - 1.
    for (const SpriteArray& number : {One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten})
        NumberPhonicSprites.push_back(number);
    // The order is the meaning here too: red is 0 and black is 9. Reordering the names changes
    // which pictures an index reaches.
    for (const SpriteArray& color : {red, blue, green, brown, orange, pink, purple, yellow, white, black})
        ColorPhonicSprites.push_back(color);
    for (const SpriteArray& shape :
         {circle, square, rectangle, triangle, star, oval, heart, diamond, crescent, hexagon})
        PhonicShapeSprites.push_back(shape);

    // Set while loading, ahead of the other tables, which wait for the first frame.
    Controller_Learning::PhonicClips = PhonicSounds;
}

// The order matters: the players must be found before they are dereferenced below.
void InitialisingScript::OnFirstFrame() {
    FindClickPlayer();
    FindEffectsPlayer();
    // Puts the bar, and through it the scroll view, back where it was when the home screen was
    // last left; a first run gets 0. It has to happen before OnEveryFrame copies the bar's value
    // out, or the remembered position would be overwritten.
    ScrollSlider->SetValue(Config::SliderValue);
    // The three objects kept here are the click, effects and music players, the same three that
    // DestroyDuplicate counts. Keeping another one that carries that component means raising its
    // kCarriers as well.
    KeepAcrossLoads(clickPlayer->Object());
    KeepAcrossLoads(effectsPlayer->Object());
    KeepAcrossLoads(*BgAudio);
    // Relies on OnLoad having filled the nested lists; published earlier, they would be empty.
    PublishCatalogue();
    // The buttons start hidden in the layout and come in one by one.
    StartSequence("ButtonAnimation", &InitialisingScript::ButtonAnimation);
}

// Copied each frame, so the latest position is already stored whenever a load takes this object
// away.
void InitialisingScript::OnEveryFrame() { Config::SliderValue = ScrollSlider->Value(); }

// Each table shares its array or list with this controller, so it stays valid after the home screen.
void InitialisingScript::PublishCatalogue() const {
    Controller_Alphabet::LetterSprites = AlphabetSpriteItems;
    Controller_Alphabet::AlphabetPhonicSprites = PhonicSprites;
    Controller_Alphabet::AlphabetClips = AlphabetSounds;
    // PhonicSounds goes to six tables in this method and to Controller_Learning in OnLoad. An
    // index means the same clip in all of them, so inserting a clip in the middle shifts every
    // user at once.
    PhonicController::PhonicClips = PhonicSounds;
    Contreller_Counting::CountImages = CountObjects;
    Controller_Numbers::NumberSprites = NumberSpriteItems;
    Controller_Numbers::PhonicSpritesNumbers = NumberPhonicSprites;
    Controller_Numbers::NumberClips = NumberSounds;
    Controller_Numbers::NumberPhonicClips = PhonicSounds;
    PhonicController_Number::NumberPhonicClips = PhonicSounds;
    Controller_Colors::ColorObjectSprites = ColorSpriteItems;
    Controller_Colors::PhonicSpritesColors = ColorPhonicSprites;
    Controller_Colors::ColorClips = ColorSounds;
    PhonicController_Colors::ColorPhonicClips = PhonicSounds;
    Controller_Shapes::ShapeObjectSprites = ShapeSpriteItems;
    Controller_Shapes::ShapePhonicSprites = PhonicShapeSprites;
    Controller_Shapes::ShapeClips = ShapeSounds;
    PhonicController_Shapes::ShapePhonicClips = PhonicSounds;
    AnimatorScript::WordClips = PhonicSounds;
    // The counting screen speaks the same clips as the numbers lesson, so a change to NumberSounds
    // is heard in both.
    ObjectCounter::CountSounds = NumberSounds;
}

void InitialisingScript::OneClick() { Click(ClickSound); }

// The overlay covers the home screen from the tap until the new screen is shown; once a screen is
// on its way, further taps on the cards are not taken.
void InitialisingScript::OpenCategory(const char* screen) {
    // Without this guard a second tap during the wait for the click, up to half a second, would
    // queue a second screen change.
    if (opening_) return;
    opening_ = true;
    OneClick();
    LoadingCanvas->SetActive(true);
    // The callback runs only when the screen could not be built. It then undoes both steps above,
    // the overlay and the flag, so the cards take taps again. Capturing this is sound because the
    // sequence belongs to this object and ends with it.
    LoadAfterTheClick(*this, clickPlayer, screen, [this] {
        LoadingCanvas->SetActive(false);
        opening_ = false;
    });
}

void InitialisingScript::LoadAlphabet() { OpenCategory("Alphabets"); }
// The screen's name need not follow the method's: this opens "Numbers_Menu", while LoadCounting
// opens "Numbers_Counting".
void InitialisingScript::LoadNUmbersMenu() { OpenCategory("Numbers_Menu"); }
void InitialisingScript::LoadColors() { OpenCategory("Colors"); }
void InitialisingScript::LoadShapes() { OpenCategory("Shapes"); }
void InitialisingScript::LoadFruits() { OpenCategory("Fruits"); }
void InitialisingScript::LoadVegetables() { OpenCategory("Vegetables"); }
void InitialisingScript::LoadProfessions() { OpenCategory("Professions"); }
void InitialisingScript::LoadHouseholdItems() { OpenCategory("HouseholdItems"); }
void InitialisingScript::LoadCounting() { OpenCategory("Numbers_Counting"); }

// Opens an overlay on the home screen rather than another screen, so opening_ stays untouched. The
// part that grows is the canvas's first child, which makes the order of its children matter.
void InitialisingScript::EnableRateUs() {
    OneClick();
    RateusCanvas->SetActive(true);
    GrowIn(RateusCanvas->Child(0), 1.0f);
}

// Each button grows in 0.3 s after the previous one; only the first four make the sound, although
// the clip is set for every one.
Sequence InitialisingScript::ButtonAnimation() {
    // The positions in AllBtns set the order of appearance: button i starts about i times 0.3 s
    // after the first, so the fifth comes at 1.2 s. An empty list ends the sequence at once.
    for (int i = 0; i < static_cast<int>(AllBtns.size()); ++i) {
        // Checked again after each wait, because a tap can arrive while the sequence is suspended.
        if (opening_) co_return;  // the category's screen is on its way, under the loading overlay
        SceneObject& button = *AllBtns.at(i);
        button.SetActive(true);
        GrowIn(button, 0.2f);
        // Positions 0 to 3 play the sound; from position 4 on the clip is only assigned to the
        // player.
        if (i <= 3) PlayEffect(EnableSound);
        else effectsPlayer->clip = EnableSound;
        // Hands control back to the engine between buttons; the loop resumes here with i kept.
        co_await WaitSeconds{0.3};
    }
}

}  // namespace sprout
