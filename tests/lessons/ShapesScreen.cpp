/*
 * Puts a whole shapes lesson together in code and lets tests read its state back. The constructor
 * fills the controllers' static tables, registers a builder and asks for the screen, and the
 * builder later creates the objects and hands their references to the controller. The query
 * methods go through those same references, so they see what the controller sees. The tables are
 * static, so constructing another screen replaces them for every screen still alive.
 */
#include "tests/lessons/ShapesScreen.h"

namespace sprout::test {

std::vector<std::string> ShapeWordsOf(int shape) {
    switch (shape) {
        case 0: return {"clock", "cookie", "donut", "coin", "wheel", "plate"};
        case 1: return {"present", "dice", "window"};
        case 2: return {"door", "book"};
        case 9: return {"honeycomb", "snowflake", "bolt", "nut", "soccer ball"};
        // The number goes into each word so that no two shapes share one: shape 4 gives "one of 4"
        // to "four of 4".
        default: {
            const std::string s = std::to_string(shape);
            return {"one of " + s, "two of " + s, "three of " + s, "four of " + s};
        }
    }
}

void PublishShapes(TestAssets& assets) {
    Array<const Sprite*> shapes = Array<const Sprite*>::New();
    Array<Array<const Sprite*>> phonics = Array<Array<const Sprite*>>::New();
    Array<const SoundClip*> spoken = Array<const SoundClip*>::New();
    // Sprites stay grouped by shape, but the word clips of all shapes go into this single flat
    // list. A picture and its clip share only the last part of their paths, as in
    // "phonics/shapes/1/dice" and "words/dice".
    Array<const SoundClip*> pool = Array<const SoundClip*>::New();
    for (int i = 0; i < 10; ++i) {
        shapes.push_back(assets.AddSprite("shapes/" + std::to_string(i)));
        spoken.push_back(assets.AddClip("shapes/" + std::to_string(i)));
        Array<const Sprite*> words = Array<const Sprite*>::New();
        for (const auto& word : ShapeWordsOf(i)) {
            words.push_back(assets.AddSprite("phonics/shapes/" + std::to_string(i) + "/" + word));
            pool.push_back(assets.AddClip("words/" + word));
        }
        phonics.push_back(words);
    }
    Controller_Shapes::ShapeObjectSprites = shapes;
    Controller_Shapes::ShapePhonicSprites = phonics;
    Controller_Shapes::ShapeClips = spoken;
    PhonicController_Shapes::ShapePhonicClips = pool;
}

ShapesScreen::ShapesScreen(std::uint64_t seed, int slots, int fps)
    : LessonScreen({1280, 800}, seed, fps) {
    PublishShapes(assets);
    // The builder runs after this constructor has returned, so `slots` is captured by value, and
    // the captured `this` means the screen must stay at its address.
    engine.AddScreen("Shapes", [this, slots](SceneObject& root) { Build(root, slots); });
    engine.LoadScreen("Shapes");
}

void ShapesScreen::Build(SceneObject& root, int slots) {
    AddSoundPlayers(root);
    SceneObject& controllerObject = root.AddChild("Controller");
    auto& controller = controllerObject.AddComponent<Controller_Shapes>();

    SceneObject& row = root.AddChild("ShapeButtons");
    controller.AllBtns = Array<ObjectRef>::New();
    for (int i = 0; i < 10; ++i) {
        SceneObject& button = row.AddChild(std::to_string(i));
        button.AddComponent<Button>();
        // The button passes itself as the argument, so one handler serves all ten; its object name
        // is the shape's index.
        Bind(button, controllerObject, "Controller_Shapes", "PopulateShapeObject", button.Ref());
        controller.AllBtns.push_back(button.Ref());
    }

    SceneObject& shape = root.AddChild("ShapeImage");
    shape.AddComponent<Image>();
    shape.AddComponent<Button>();
    Bind(shape, controllerObject, "Controller_Shapes", "PlayShapeObject");
    controller.ShapeImage = shape.Ref();
    SceneObject& name = root.AddChild("ObjectText");
    name.AddComponent<Text>();
    controller.ObjectText = name.Ref();

    controller.ShapePhonics = Array<ObjectRef>::New();
    for (int i = 0; i < slots; ++i) {
        // With three slots the names are PhonicObject_1, CenterPhonic and PhonicObject_3.
        const std::string name = i == 1 ? "CenterPhonic" : "PhonicObject_" + std::to_string(i + 1);
        SceneObject& slot = root.AddChild(name + "_Holder").AddChild(name);
        slot.AddComponent<Image>().enabled = false;
        slot.AddComponent<Button>();
        slot.AddComponent<PhonicController_Shapes>();
        slot.AddComponent<Animations>();
        Bind(slot, slot, "PhonicController_Shapes", "PhonicAnimation");
        controller.ShapePhonics.push_back(slot.Ref());
    }
    // Needs `slots` to be at least 2, since the centre is the slot at index 1.
    controller.CenterPhonic = controller.ShapePhonics.at(1);

    SceneObject& word = root.AddChild("ShapeText");
    word.AddComponent<Text>().enabled = false;
    controller.ShapeText = word.Ref();

    controller.PhonicSound = assets.AddClip("sfx/phonic");
}

std::vector<std::string> ShapesScreen::SlotWords() const {
    std::vector<std::string> words;
    for (const ObjectRef& slot : Controller().ShapePhonics) {
        const Sprite* sprite = slot->GetComponent<Image>()->sprite;
        // A slot without a sprite still adds an entry, which keeps positions in the result equal
        // to slot indices. Hidden images are reported too.
        words.push_back(sprite ? sprite->name : "");
    }
    return words;
}

bool ShapesScreen::Unlocked() const {
    std::vector<const Button*> buttons;
    for (const ObjectRef& b : Controller().AllBtns) buttons.push_back(b->GetComponent<Button>());
    for (const ObjectRef& b : Controller().ShapePhonics) buttons.push_back(b->GetComponent<Button>());
    buttons.push_back(Object("ShapeImage").GetComponent<Button>());
    size_t enabled = 0;
    for (const Button* b : buttons) enabled += b->enabled;
    // A partial lock fails the running test but does not stop it, and the method then returns
    // false. With three slots there are 10 + 3 + 1 = 14 buttons, so 13 enabled is such a case.
    EXPECT_TRUE(enabled == 0 || enabled == buttons.size()) << enabled << " of " << buttons.size() << " enabled";
    return enabled == buttons.size();
}

}  // namespace sprout::test
