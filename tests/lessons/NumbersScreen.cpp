/*
 * Publishes the numbers 1 to 10 with their words and clips, then builds the screen whose
 * controller and pictures use them. The static tables count from 0, so entry 0 belongs to number
 * 1, and the buttons are named after the table index, not the number. Every picture's swap
 * component refers back to the one controller and the one name text, so Build makes those two
 * first.
 */
#include "tests/lessons/NumbersScreen.h"

namespace sprout::test {

std::vector<std::string> NumberWordsOf(int n) {
    static const char* const words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    // n must be 1 to 10, as it indexes the table directly: n = 3 reads words[2] and gives "three
    // cats", "three suns" and "three hats".
    const std::string w = words[n - 1];
    return {w + " cats", w + " suns", w + " hats"};
}

void PublishNumbers(TestAssets& assets) {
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
            // The picture is kept and just the clip is skipped, so number 10 has three sprites but
            // two clips.
            if (word == "ten hats") continue;
            // The capital goes to the clip alone; the sprite stays "three suns", so the two names
            // differ in case.
            pool.push_back(assets.AddClip("words/" + (word == "three suns" ? std::string("Three suns") : word)));
        }
        phonics.push_back(words);
    }
    // This clip's name is also "two suns". It brings the pool back to 30 clips, and the duplicate
    // comes last.
    pool.push_back(assets.AddClip("words2/two suns"));
    Controller_Numbers::NumberSprites = numbers;
    Controller_Numbers::PhonicSpritesNumbers = phonics;
    Controller_Numbers::NumberClips = spoken;
    // The controller and the picture component each have their own table, so the pool has to be
    // set on both.
    Controller_Numbers::NumberPhonicClips = pool;
    PhonicController_Number::NumberPhonicClips = pool;
}

NumbersScreen::NumbersScreen(std::uint64_t seed, const std::string& screenName, int fps)
    : LessonScreen({1280, 800}, seed, fps) {
    PublishNumbers(assets);
    // The name registered here must be the one loaded below, so both calls take `screenName`.
    engine.AddScreen(screenName, [this](SceneObject& root) { Build(root); });
    engine.LoadScreen(screenName);
}

void NumbersScreen::Build(SceneObject& root) {
    AddSoundPlayers(root);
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
        // The position is set in world units and the scale locally. Both come from the shared home
        // tables, so tests can compare against the same values.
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
    // Entry 1 exists only once the loop has run. It is the object named "CenterPhonic" at home,
    // and taking it by index keeps it tied to the array's order.
    controller.CenterPhonic = controller.PhonicObjects.at(1);
    controller.PhonicSound = assets.AddClip("sfx/phonic");
}

// Adds up ten number buttons and three pictures, found by home slot rather than by name. Anything
// between 0 and 13 records a test failure and returns false.
bool NumbersScreen::ButtonsEnabled() const {
    int enabled = 0;
    for (const ObjectRef& b : Controller().AllButtons) enabled += b->GetComponent<Button>()->enabled;
    for (int i = 0; i < 3; ++i) enabled += Picture(i).GetComponent<Button>()->enabled;
    EXPECT_TRUE(enabled == 0 || enabled == 13) << enabled << " of 13 buttons enabled";
    return enabled == 13;
}

}  // namespace sprout::test
