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
inline std::vector<std::string> ColorWordsOf(int color) {
    switch (color) {
        case 0: return {"apple", "cherry", "tomato"};
        case 8: return {"cloud", "milk", "snowman"};
        case 9: return {"cat", "hat", "spider"};
        default: {
            const std::string c = std::to_string(color);
            return {"one" + c, "two" + c, "three" + c};
        }
    }
}

// Publishes a test catalogue as the home screen would: colour pictures and spoken names "0".."9",
// three phonic sprites per colour, and a clip pool with every word but "spider".
inline void PublishColors(TestAssets& assets) {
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
            if (word != "spider") pool.push_back(assets.AddClip("words/" + word));
        }
        phonics.push_back(words);
    }
    Controller_Colors::ColorObjectSprites = pictures;
    Controller_Colors::PhonicSpritesColors = phonics;
    Controller_Colors::ColorClips = spoken;
    PhonicController_Colors::ColorPhonicClips = pool;
}

// The screen: the click player, the controller, ten colour buttons, the large picture (empty until
// the first fill) with its button, its name text, three phonic slots (each under its own parent,
// with a button, PhonicController_Colors and Animations) and the centre name text.
// The screen loads in the first frame run.
struct ColorsScreen : LessonScreen {
    explicit ColorsScreen(std::uint64_t seed = 1, int fps = 60) : LessonScreen({1280, 800}, seed, fps) {
        PublishColors(assets);
        engine.AddScreen("Colors", [this](SceneObject& root) { Build(root); });
        engine.LoadScreen("Colors");
        // What the child sees: each frame as drawn.
        host.SetDrawHandler([this](Engine&) {
            drawnFill.push_back(Picture().GetComponent<Image>()->fillAmount);
            drawnName.push_back(NameText().enabled ? NameText().content : "");
            drawnCentre.push_back(CentreText().enabled ? CentreText().content : "");
            int shown = 0;
            for (int i = 0; i < 3; ++i) shown += SlotImage(i).enabled;
            drawnSlots.push_back(shown);
        });
    }

    void Build(SceneObject& root) {
        root.AddChild("AudioObject").AddComponent<SoundPlayer>();
        SceneObject& controllerObject = root.AddChild("Controller");
        auto& controller = controllerObject.AddComponent<Controller_Colors>();

        SceneObject& row = root.AddChild("Colors");
        controller.AllBtns = Array<ObjectRef>::New();
        for (int i = 0; i < 10; ++i) {
            SceneObject& button = row.AddChild(std::to_string(i));
            button.AddComponent<Button>();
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
            holder.SetLocalPosition({static_cast<float>(3 * place++), 2, 0});
            SceneObject& slot = holder.AddChild(slotName);
            slot.SetLocalPosition({0.5f, -1, 0});  // off its parent's centre, so a reset has a way to go
            slot.AddComponent<Image>().enabled = false;
            slot.AddComponent<Button>();
            slot.AddComponent<PhonicController_Colors>();
            slot.AddComponent<Animations>();
            Bind(slot, slot, "PhonicController_Colors", "PhonicAnimation");
            controller.ColorPhonics.push_back(slot.Ref());
        }
        controller.CenterPhonic = root.FindPath("CenterPhonic_Holder/CenterPhonic")->Ref();

        SceneObject& centreName = root.AddChild("ColorText");
        centreName.AddComponent<Text>().enabled = false;
        controller.ColorText = centreName.Ref();

        controller.PhonicSound = assets.AddClip("sfx/phonic");
    }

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
    bool Unlocked() const {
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

    // As drawn, one entry per frame from frame 0: the picture's fill, the two texts ("" when hidden)
    // and how many slots show a picture.
    std::vector<float> drawnFill;
    std::vector<std::string> drawnName, drawnCentre;
    std::vector<int> drawnSlots;
};

}  // namespace sprout::test
