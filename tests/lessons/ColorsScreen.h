#pragma once
// A small "Colors" screen built in code, with its own sprites and clips and a headless host, for
// frame-by-frame tests of the colours controller and its phonic pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/Animations.h"
#include "lessons/Controller_Colors.h"
#include "lessons/PhonicController_Colors.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/lessons/LessonScreen.h"

namespace sprout::test {

// The phonic words of the test catalogue: three per colour, the middle one in the centre.
std::vector<std::string> ColorWordsOf(int color);

// Publishes a test catalogue as the home screen would: colour pictures and spoken names "0".."9",
// three phonic sprites per colour, and a clip pool with every word but "spider".
void PublishColors(TestAssets& assets);

// The screen: the click player, the controller, ten colour buttons, the large picture (empty until
// the first fill) with its button, its name text, three phonic slots (each under its own parent,
// with a button, PhonicController_Colors and Animations) and the centre name text.
// The screen loads in the first frame run.
struct ColorsScreen : LessonScreen {
    explicit ColorsScreen(std::uint64_t seed = 1, int fps = 60);

    void Build(SceneObject& root);

    // --- Looking ---
    Controller_Colors& Controller() const { return *Object("Controller").GetComponent<Controller_Colors>(); }
    SceneObject& Picture() const { return Object("ColorImage"); }
    const Sprite* PictureSprite() const { return Picture().GetComponent<Image>()->sprite; }
    float Fill() const { return Picture().GetComponent<Image>()->fillAmount; }
    Text& NameText() const { return *Object("ObjectText").GetComponent<Text>(); }
    Text& CentreText() const { return *Object("ColorText").GetComponent<Text>(); }
    SceneObject& Slot(int i) const { return *Controller().ColorPhonics.at(i); }
    Image& SlotImage(int i) const { return *Slot(i).GetComponent<Image>(); }
    Animations& Motion(int i) const { return *Slot(i).GetComponent<Animations>(); }
    bool SlotEnabled(int i) const { return Slot(i).GetComponent<Button>()->enabled; }
    // True when the colour buttons, the slots and the picture all take presses; false when all are
    // locked.
    bool Unlocked() const;

    // As drawn, one entry per frame from frame 0: the picture's fill, the two texts ("" when hidden)
    // and how many slots show a picture.
    std::vector<float> drawnFill;
    std::vector<std::string> drawnName, drawnCentre;
    std::vector<int> drawnSlots;
};

}  // namespace sprout::test
