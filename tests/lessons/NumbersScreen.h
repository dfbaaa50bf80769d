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
inline std::vector<std::string> NumberWordsOf(int n) {
    static const char* const words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    const std::string w = words[n - 1];
    return {w + " cats", w + " suns", w + " hats"};
}

// Publishes a test catalogue as the home screen would: numbers named "1".."10", their spoken names
// (ids spoken/1..spoken/10), three phonic sprites per number and a clip pool with every word but
// "ten hats", "two suns" twice (ids words/two suns, words2/two suns) and "Three suns" in place of
// "three suns".
inline void PublishNumbers(TestAssets& assets) {
    Array<const Sprite*> numbers = Array<const Sprite*>::New();
    Array<Array<const Sprite*>> phonics = Array<Array<const Sprite*>>::New();
    Array<const SoundClip*> spoken = Array<const SoundClip*>::New();
    Array<const SoundClip*> pool = Array<const SoundClip*>::New();
    for (int n = 1; n <= 10; ++n) {
        numbers.push_back(assets.AddSprite("numbers/" + std::to_string(n)));
        spoken.push_back(assets.AddClip("spoken/" + std::to_string(n)));
        Array<const Sprite*> words = Array<const Sprite*>::New();
        for (const auto& word : NumberWordsOf(n)) {
            words.push_back(assets.AddSprite("phonics/numbers/" + std::to_string(n) + "/" + word));
            if (word == "ten hats") continue;
            pool.push_back(assets.AddClip("words/" + (word == "three suns" ? std::string("Three suns") : word)));
        }
        phonics.push_back(words);
    }
    pool.push_back(assets.AddClip("words2/two suns"));
    Controller_Numbers::NumberSprites = numbers;
    Controller_Numbers::PhonicSpritesNumbers = phonics;
    Controller_Numbers::NumberClips = spoken;
    Controller_Numbers::NumberPhonicClips = pool;
    PhonicController_Number::NumberPhonicClips = pool;
}

// Where the pictures live at home (world units) and the scales the screen gives them there.
inline const Vec3 kHomePlaces[3] = {{-3, 1, 0}, {0, 1.5f, 0}, {3, 1, 0}};
inline const Vec3 kHomeScales[3] = {{1, 1, 1}, {1.4f, 1.4f, 1.4f}, {1, 1, 1}};
// The pictures' names at home.
inline const char* const kHomeNames[3] = {"PhonicObject_1", "CenterPhonic", "PhonicObject_3"};

// The screen: the click player, the controller, a row of ten number buttons, the large number with
// its word, three phonic pictures (each with its button and swap component) and the name text.
// The screen loads in the first frame run.
struct NumbersScreen : LessonScreen {
    explicit NumbersScreen(std::uint64_t seed = 1, const std::string& screenName = "Numbers", int fps = 60)
        : LessonScreen({1280, 800}, seed, fps) {
        PublishNumbers(assets);
        engine.AddScreen(screenName, [this](SceneObject& root) { Build(root); });
        engine.LoadScreen(screenName);
    }

    void Build(SceneObject& root) {
        root.AddChild("AudioObject").AddComponent<SoundPlayer>();
        SceneObject& controllerObject = root.AddChild("Controller");
        auto& controller = controllerObject.AddComponent<Controller_Numbers>();

        SceneObject& row = root.AddChild("Numbers");
        controller.AllButtons = Array<ObjectRef>::New();
        for (int i = 0; i < 10; ++i) {
            SceneObject& button = row.AddChild(std::to_string(i));
            button.AddComponent<Button>();
            Bind(button, controllerObject, "Controller_Numbers", "PopulateNumber", button.Ref());
            controller.AllButtons.push_back(button.Ref());
        }

        SceneObject& number = root.AddChild("NumberImage");
        number.AddComponent<Image>();
        number.AddComponent<Button>();
        Bind(number, controllerObject, "Controller_Numbers", "PlayNumber");
        controller.NumberImage = number.Ref();
        SceneObject& word = root.AddChild("ObjectText");
        word.AddComponent<Text>();
        controller.ObjectText = word.Ref();

        SceneObject& name = root.AddChild("PhonicText");
        name.AddComponent<Text>().enabled = false;
        controller.PhonicText = name.Ref();

        controller.PhonicObjects = Array<ObjectRef>::New();
        for (int i = 0; i < 3; ++i) {
            SceneObject& picture = root.AddChild(kHomeNames[i]);
            picture.SetPosition(kHomePlaces[i]);
            picture.SetLocalScale(kHomeScales[i]);
            picture.AddComponent<Image>().enabled = false;
            picture.AddComponent<Button>();
            auto& swap = picture.AddComponent<PhonicController_Number>();
            swap.PhonicText = name.Ref();
            swap.NumberController = controllerObject.Ref();
            Bind(picture, picture, "PhonicController_Number", "PhonicAnimation");
            controller.PhonicObjects.push_back(picture.Ref());
        }
        controller.CenterPhonic = controller.PhonicObjects.at(1);
        controller.PhonicSound = assets.AddClip("sfx/phonic");
    }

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
    bool ButtonsEnabled() const {
        int enabled = 0;
        for (const ObjectRef& b : Controller().AllButtons) enabled += b->GetComponent<Button>()->enabled;
        for (int i = 0; i < 3; ++i) enabled += Picture(i).GetComponent<Button>()->enabled;
        EXPECT_TRUE(enabled == 0 || enabled == 13) << enabled << " of 13 buttons enabled";
        return enabled == 13;
    }
};

}  // namespace sprout::test
