#pragma once
// A small "Numbers" screen built in code, with its own sprites and clips and a headless host, for
// frame-by-frame tests of the numbers controller and the swapping phonic pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/Controller_Numbers.h"
#include "lessons/PhonicController_Number.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/lessons/LessonScreen.h"

namespace sprout::test {

// The phonic words of number n (1 to 10), three per number, the middle one in the centre.
std::vector<std::string> NumberWordsOf(int n);

// Publishes a test catalogue as the home screen would: numbers named "1".."10", their spoken names
// (ids spoken/1..spoken/10), three phonic sprites per number and a clip pool with every word but
// "ten hats", "two suns" twice (ids words/two suns, words2/two suns) and "Three suns" in place of
// "three suns".
void PublishNumbers(TestAssets& assets);

// Where the pictures live at home (world units) and the scales the screen gives them there.
inline const Vec3 kHomePlaces[3] = {{-3, 1, 0}, {0, 1.5f, 0}, {3, 1, 0}};
inline const Vec3 kHomeScales[3] = {{1, 1, 1}, {1.4f, 1.4f, 1.4f}, {1, 1, 1}};
// The pictures' names at home.
inline const char* const kHomeNames[3] = {"PhonicObject_1", "CenterPhonic", "PhonicObject_3"};

// The screen: the click player, the controller, a row of ten number buttons, the large number with
// its word, three phonic pictures (each with its button and swap component) and the name text.
// The screen loads in the first frame run.
struct NumbersScreen : LessonScreen {
    explicit NumbersScreen(std::uint64_t seed = 1, const std::string& screenName = "Numbers", int fps = 60);

    void Build(SceneObject& root);

    // --- Running ---
    using LessonScreen::Press;
    // Presses the button of `object`, whatever it is called now, in the next frame and runs that frame.
    void Press(SceneObject& object) { Press(object.Path()); }

    // --- Looking ---
    Controller_Numbers& Controller() const { return *Object("Controller").GetComponent<Controller_Numbers>(); }
    // The picture of home slot i (0 left, 1 centre, 2 right), whatever it is called now.
    SceneObject& Picture(int i) const { return *Controller().PhonicObjects.at(i); }
    Image& PictureImage(int i) const { return *Picture(i).GetComponent<Image>(); }
    Text& NameText() const { return *Object("PhonicText").GetComponent<Text>(); }
    Text& Word() const { return *Object("ObjectText").GetComponent<Text>(); }
    const Sprite* NumberSprite() const { return Object("NumberImage").GetComponent<Image>()->sprite; }
    // True when every number button and picture takes presses; false when every one is locked.
    bool ButtonsEnabled() const;
};

}  // namespace sprout::test
