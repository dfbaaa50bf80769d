#pragma once
// A small "Alphabets" screen built in code, with its own sprites and clips and a headless host, for
// frame-by-frame tests of the alphabet controller and its phonic pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/Animations.h"
#include "lessons/Controller_Alphabet.h"
#include "lessons/PhonicController.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/lessons/LessonScreen.h"

namespace sprout::test {

// The phonic words of the test catalogue: three per letter, the middle one in the centre.
std::vector<std::string> WordsOf(int letter);

// Publishes a test catalogue as the home screen would: letters named "0".."25", their spoken
// names, three phonic sprites per letter and a clip pool with every word but "zoo", an "apple"
// twice (ids words/apple and words2/apple) and "Ball" in place of "ball".
void PublishCatalogue(TestAssets& assets);

// The screen: the click player, the controller, a row of 26 letter buttons, the large letter,
// three phonic pictures (each with its button, PhonicController and Animations) with labels, and
// the name text.
// The screen loads in the first frame run.
struct AlphabetScreen : LessonScreen {
    explicit AlphabetScreen(ScreenSize screen = {1280, 800}, std::uint64_t seed = 1, int fps = 60);

    void Build(SceneObject& root);

    // --- Looking ---
    Controller_Alphabet& Controller() const { return *Object("Controller").GetComponent<Controller_Alphabet>(); }
    SceneObject& Picture(int i) const { return *Controller().PhonicObjects.at(i); }
    Image& PictureImage(int i) const { return *Picture(i).GetComponent<Image>(); }
    Animations& Motion(int i) const { return *Picture(i).GetComponent<Animations>(); }
    bool PictureEnabled(int i) const { return Picture(i).GetComponent<Button>()->enabled; }
    Text& Label(int i) const { return *Controller().PhonicText.at(i)->GetComponent<Text>(); }
    Text& NameText() const { return *Object("ColorText").GetComponent<Text>(); }
    const Sprite* LetterSprite() const { return Object("LetterImage").GetComponent<Image>()->sprite; }
    // True when every letter button takes presses; false when every one is locked.
    bool LettersEnabled() const;
};

}  // namespace sprout::test
