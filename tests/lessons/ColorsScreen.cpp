/*
 * Publishes a ten-colour catalogue into the controllers' static tables, builds the screen that
 * uses it, and logs what each drawn frame shows. The constructor publishes, registers Build,
 * requests the screen and installs the draw handler before any frame runs, so the log starts with
 * the first draw. The handler finds objects by path and through the controller's ColorPhonics, so
 * it relies on the names and arrays that Build sets up.
 */
#include "tests/lessons/ColorsScreen.h"

namespace sprout::test {

std::vector<std::string> ColorWordsOf(int color) {
    switch (color) {
        case 0: return {"apple", "cherry", "tomato"};
        case 8: return {"cloud", "milk", "snowman"};
        case 9: return {"cat", "hat", "spider"};
        default: {
            // The colour's number is appended, so colour 3 gives "one3", "two3" and "three3", and
            // no two colours share a made-up word.
            const std::string c = std::to_string(color);
            return {"one" + c, "two" + c, "three" + c};
        }
    }
}

void PublishColors(TestAssets& assets) {
    Array<const Sprite*> pictures = Array<const Sprite*>::New();
    Array<Array<const Sprite*>> phonics = Array<Array<const Sprite*>>::New();
    Array<const SoundClip*> spoken = Array<const SoundClip*>::New();
    Array<const SoundClip*> pool = Array<const SoundClip*>::New();
    for (int i = 0; i < 10; ++i) {
        pictures.push_back(assets.AddSprite("colors/" + std::to_string(i)));
        spoken.push_back(assets.AddClip("colors/" + std::to_string(i)));
        Array<const Sprite*> words = Array<const Sprite*>::New();
        for (const auto& word : ColorWordsOf(i)) {
            words.push_back(assets.AddSprite("phonics/colors/" + std::to_string(i) + "/" + word));
            // Just the clip is left out: colour 9 still gets its "spider" sprite, and the pool
            // ends up with 29 clips for 30 words.
            if (word != "spider") pool.push_back(assets.AddClip("words/" + word));
        }
        phonics.push_back(words);
    }
    // The tables keep pointers to objects owned by `assets`, so their entries are good only while
    // that object lives.
    Controller_Colors::ColorObjectSprites = pictures;
    Controller_Colors::PhonicSpritesColors = phonics;
    Controller_Colors::ColorClips = spoken;
    PhonicController_Colors::ColorPhonicClips = pool;
}

ColorsScreen::ColorsScreen(std::uint64_t seed, int fps)
    : LessonScreen({1280, 800}, seed, fps) {
    PublishColors(assets);
    engine.AddScreen("Colors", [this](SceneObject& root) { Build(root); });
    engine.LoadScreen("Colors");
    // What the child sees: each frame as drawn.
    host.SetDrawHandler([this](Engine&) {
        // Each call adds one entry to all four lists, so the same index means the same frame in
        // each.
        drawnFill.push_back(Picture().GetComponent<Image>()->fillAmount);
        // A hidden text and a shown but empty one both log as "".
        drawnName.push_back(NameText().enabled ? NameText().content : "");
        drawnCentre.push_back(CentreText().enabled ? CentreText().content : "");
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += SlotImage(i).enabled;
        drawnSlots.push_back(shown);
    });
}

void ColorsScreen::Build(SceneObject& root) {
    AddSoundPlayers(root);
    SceneObject& controllerObject = root.AddChild("Controller");
    auto& controller = controllerObject.AddComponent<Controller_Colors>();

    SceneObject& row = root.AddChild("Colors");
    controller.AllBtns = Array<ObjectRef>::New();
    for (int i = 0; i < 10; ++i) {
        SceneObject& button = row.AddChild(std::to_string(i));
        button.AddComponent<Button>();
        // The button passes itself as the argument, so one operation can serve the whole row.
        Bind(button, controllerObject, "Controller_Colors", "PopulateColorObject", button.Ref());
        controller.AllBtns.push_back(button.Ref());
    }

    SceneObject& picture = root.AddChild("ColorImage");
    picture.AddComponent<Image>().fillAmount = 0;
    picture.AddComponent<Button>();
    Bind(picture, controllerObject, "Controller_Colors", "PlayCololrObject");
    controller.ColorImage = picture.Ref();

    SceneObject& name = root.AddChild("ObjectText");
    name.AddComponent<Text>().enabled = false;
    controller.ObjectText = name.Ref();

    controller.ColorPhonics = Array<ObjectRef>::New();
    int place = 0;
    for (const char* slotName : {"Phonic_1", "CenterPhonic", "Phonic_3"}) {
        SceneObject& holder = root.AddChild(std::string(slotName) + "_Holder");
        // The holders stand at x = 0, 3 and 6. The counter advances inside this expression, so the
        // line must run exactly once per slot.
        holder.SetLocalPosition({static_cast<float>(3 * place++), 2, 0});
        SceneObject& slot = holder.AddChild(slotName);
        slot.SetLocalPosition({0.5f, -1, 0});  // off its parent's centre, so a reset has a way to go
        slot.AddComponent<Image>().enabled = false;
        slot.AddComponent<Button>();
        slot.AddComponent<PhonicController_Colors>();
        slot.AddComponent<Animations>();
        // Button and target are the same object: a press reaches the PhonicController_Colors on
        // that very slot, so no argument is needed to tell the slots apart.
        Bind(slot, slot, "PhonicController_Colors", "PhonicAnimation");
        controller.ColorPhonics.push_back(slot.Ref());
    }
    // The path goes through the holder because the slot is not a direct child of the root. It
    // leads to the same object as entry 1 of ColorPhonics.
    controller.CenterPhonic = root.FindPath("CenterPhonic_Holder/CenterPhonic")->Ref();

    SceneObject& centreName = root.AddChild("ColorText");
    centreName.AddComponent<Text>().enabled = false;
    controller.ColorText = centreName.Ref();

    controller.PhonicSound = assets.AddClip("sfx/phonic");
}

// Gathers ten colour buttons, three slots and the picture, 14 in all, and compares the enabled
// count with the list's size. A partial lock, such as 13 enabled, records a test failure and
// returns false.
bool ColorsScreen::Unlocked() const {
    std::vector<const Button*> buttons;
    for (const ObjectRef& b : Controller().AllBtns) buttons.push_back(b->GetComponent<Button>());
    for (int i = 0; i < 3; ++i) buttons.push_back(Slot(i).GetComponent<Button>());
    buttons.push_back(Picture().GetComponent<Button>());
    int enabled = 0;
    for (const Button* b : buttons) enabled += b->enabled;
    EXPECT_TRUE(enabled == 0 || enabled == static_cast<int>(buttons.size()))
        << enabled << " of " << buttons.size() << " buttons enabled";
    return enabled == static_cast<int>(buttons.size());
}

}  // namespace sprout::test
