/*
 * Fills the static tables of Controller_Alphabet and PhonicController with made-up sprites and
 * clips, then builds by hand the object tree those components work on. The constructor publishes
 * the catalogue first, registers Build under a screen name and asks for that screen; Build runs
 * later, when the engine loads it. Build creates the controller before the buttons, because each
 * binding needs its target object. The tables hold pointers into this screen's assets, and
 * publishing again replaces them.
 */
#include "tests/lessons/AlphabetScreen.h"

namespace sprout::test {

std::vector<std::string> WordsOf(int letter) {
    switch (letter) {
        case 0: return {"ant", "apple", "anaconda"};
        case 1: return {"bee", "ball", "banana"};
        case 24: return {"yak", "yoYo", "yarn"};
        case 25: return {"zip", "zebra", "zoo"};
        default: {
            // Letter 2 gives 'c', so its words are "cone", "ctwo" and "cthree"; the prefix keeps
            // the made-up words of different letters apart.
            const std::string c(1, static_cast<char>('a' + letter));
            return {c + "one", c + "two", c + "three"};
        }
    }
}

void PublishCatalogue(TestAssets& assets) {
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
            // The sprite is already stored by now, so letter 25 keeps three pictures and the third
            // has no clip to match.
            if (word == "zoo") continue;
            pool.push_back(assets.AddClip("words/" + (word == "ball" ? std::string("Ball") : word)));
        }
        phonics.push_back(words);
    }
    // A clip's name is the last segment of its id, so this is a second "apple", placed at the very
    // end of the pool.
    pool.push_back(assets.AddClip("words2/apple"));
    Controller_Alphabet::LetterSprites = letters;
    Controller_Alphabet::AlphabetPhonicSprites = phonics;
    Controller_Alphabet::AlphabetClips = spoken;
    PhonicController::PhonicClips = pool;
}

AlphabetScreen::AlphabetScreen(ScreenSize screen, std::uint64_t seed, int fps)
    : LessonScreen(screen, seed, fps) {
    PublishCatalogue(assets);
    // The callback keeps `this`, so the screen object must stay at its address for as long as the
    // engine can call it.
    engine.AddScreen("Alphabets", [this](SceneObject& root) { Build(root); });
    engine.LoadScreen("Alphabets");
}

void AlphabetScreen::Build(SceneObject& root) {
    AddSoundPlayers(root);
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
    // The centre picture comes second, matching the middle word of WordsOf. Pictures and labels
    // are pushed in the same pass, so index i in both arrays belongs together.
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

// Counts the enabled buttons by adding bools. A mixed row, say 25 of 26, records a test failure
// and then returns false.
bool AlphabetScreen::LettersEnabled() const {
    int enabled = 0;
    for (const ObjectRef& b : Controller().AllButtons) enabled += b->GetComponent<Button>()->enabled;
    EXPECT_TRUE(enabled == 0 || enabled == 26) << enabled << " of 26 letter buttons enabled";
    return enabled == 26;
}

}  // namespace sprout::test
