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
inline std::vector<std::string> WordsOf(int letter) {
    switch (letter) {
        case 0: return {"ant", "apple", "anaconda"};
        case 1: return {"bee", "ball", "banana"};
        case 24: return {"yak", "yoYo", "yarn"};
        case 25: return {"zip", "zebra", "zoo"};
        default: {
            const std::string c(1, static_cast<char>('a' + letter));
            return {c + "one", c + "two", c + "three"};
        }
    }
}

// Publishes a test catalogue as the home screen would: letters named "0".."25", their spoken
// names, three phonic sprites per letter and a clip pool with every word but "zoo", an "apple"
// twice (ids words/apple and words2/apple) and "Ball" in place of "ball".
inline void PublishCatalogue(TestAssets& assets) {
    Array<const Sprite*> letters = Array<const Sprite*>::New();
    Array<Array<const Sprite*>> phonics = Array<Array<const Sprite*>>::New();
    Array<const SoundClip*> spoken = Array<const SoundClip*>::New();
    Array<const SoundClip*> pool = Array<const SoundClip*>::New();
    for (int i = 0; i < 26; ++i) {
        letters.push_back(assets.AddSprite("letters/" + std::to_string(i)));
        spoken.push_back(assets.AddClip("letters/" + std::to_string(i)));
        const char letter = static_cast<char>('A' + i);
        Array<const Sprite*> words = Array<const Sprite*>::New();
        for (const auto& word : WordsOf(i)) {
            words.push_back(assets.AddSprite("phonics/letters/" + std::string(1, letter) + "/" + word));
            if (word == "zoo") continue;
            pool.push_back(assets.AddClip("words/" + (word == "ball" ? std::string("Ball") : word)));
        }
        phonics.push_back(words);
    }
    pool.push_back(assets.AddClip("words2/apple"));
    Controller_Alphabet::LetterSprites = letters;
    Controller_Alphabet::AlphabetPhonicSprites = phonics;
    Controller_Alphabet::AlphabetClips = spoken;
    PhonicController::PhonicClips = pool;
}

// The screen: the click player, the controller, a row of 26 letter buttons, the large letter,
// three phonic pictures (each with its button, PhonicController and Animations) with labels, and
// the name text.
// The screen loads in the first frame run.
struct AlphabetScreen : LessonScreen {
    explicit AlphabetScreen(ScreenSize screen = {1280, 800}, std::uint64_t seed = 1, int fps = 60)
        : LessonScreen(screen, seed, fps) {
        PublishCatalogue(assets);
        engine.AddScreen("Alphabets", [this](SceneObject& root) { Build(root); });
        engine.LoadScreen("Alphabets");
    }

    void Build(SceneObject& root) {
        root.AddChild("AudioObject").AddComponent<SoundPlayer>();
        SceneObject& controllerObject = root.AddChild("Controller");
        auto& controller = controllerObject.AddComponent<Controller_Alphabet>();

        SceneObject& row = root.AddChild("Letters");
        controller.AllButtonsObj = row.Ref();
        controller.AllButtons = Array<ObjectRef>::New();
        for (int i = 0; i < 26; ++i) {
            SceneObject& button = row.AddChild(std::to_string(i));
            button.AddComponent<Button>();
            Bind(button, controllerObject, "Controller_Alphabet", "PopulateLetter", button.Ref());
            controller.AllButtons.push_back(button.Ref());
        }

        SceneObject& letter = root.AddChild("LetterImage");
        letter.AddComponent<Image>();
        letter.AddComponent<Button>();
        Bind(letter, controllerObject, "Controller_Alphabet", "PlayAlphabet");
        controller.LetterImage = letter.Ref();

        controller.PhonicObjects = Array<ObjectRef>::New();
        controller.PhonicText = Array<ObjectRef>::New();
        for (const char* name : {"PhonicObject_1", "CenterPhonic", "PhonicObject_3"}) {
            SceneObject& picture = root.AddChild(name);
            picture.AddComponent<Image>().enabled = false;
            picture.AddComponent<Button>();
            picture.AddComponent<PhonicController>().AlphabetController = controllerObject.Ref();
            picture.AddComponent<Animations>();
            Bind(picture, picture, "PhonicController", "PhonicAnimation");
            controller.PhonicObjects.push_back(picture.Ref());
            SceneObject& label = root.AddChild(std::string(name) + "_Label");
            label.AddComponent<Text>();
            controller.PhonicText.push_back(label.Ref());
        }
        controller.CenterPhonic = root.FindPath("CenterPhonic")->Ref();

        SceneObject& name = root.AddChild("ColorText");
        name.AddComponent<Text>().enabled = false;
        controller.ColorText = name.Ref();

        controller.PhonicSound = assets.AddClip("sfx/phonic");
    }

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
    bool LettersEnabled() const {
        int enabled = 0;
        for (const ObjectRef& b : Controller().AllButtons) enabled += b->GetComponent<Button>()->enabled;
        EXPECT_TRUE(enabled == 0 || enabled == 26) << enabled << " of 26 letter buttons enabled";
        return enabled == 26;
    }
};

}  // namespace sprout::test
