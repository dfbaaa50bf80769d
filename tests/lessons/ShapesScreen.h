#pragma once
// A small "Shapes" screen built in code, with its own sprites and clips and a headless host, for
// frame-by-frame tests of the shapes controller and its phonic pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/Animations.h"
#include "lessons/Controller_Shapes.h"
#include "lessons/PhonicController_Shapes.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/lessons/LessonScreen.h"

namespace sprout::test {

// The phonic words of the test catalogue. The circle has six, the square exactly three (as many as
// the usual slots), the rectangle too few (two), the hexagon five, every other shape four.
std::vector<std::string> ShapeWordsOf(int shape);

// Publishes a test catalogue as the home screen would: shapes named "0".."9", their spoken names
// (clips "0".."9") and the phonic lists above, each word with a clip of its name in the pool.
void PublishShapes(TestAssets& assets);

// The screen: the click player, the controller, a row of ten shape buttons, the large shape with its
// name, `slots` phonic slots (each with its button, PhonicController_Shapes and Animations, in a
// holder of its own; the second is "CenterPhonic") and the centre word.
// The screen loads in the first frame run.
struct ShapesScreen : LessonScreen {
    explicit ShapesScreen(std::uint64_t seed = 1, int slots = 3, int fps = 60);

    void Build(SceneObject& root, int slots);

    // --- Looking ---
    Controller_Shapes& Controller() const { return *Object("Controller").GetComponent<Controller_Shapes>(); }
    SceneObject& Slot(int i) const { return *Controller().ShapePhonics.at(i); }
    Image& SlotImage(int i) const { return *Slot(i).GetComponent<Image>(); }
    // The names of the sprites the slots show, in slot order.
    std::vector<std::string> SlotWords() const;
    Text& Name() const { return *Object("ObjectText").GetComponent<Text>(); }
    Text& CentreWord() const { return *Object("ShapeText").GetComponent<Text>(); }
    const Sprite* ShapeSprite() const { return Object("ShapeImage").GetComponent<Image>()->sprite; }
    // True when every button of the lock (shapes, slots, large shape) takes presses; false when
    // every one is locked.
    bool Unlocked() const;
};

}  // namespace sprout::test
