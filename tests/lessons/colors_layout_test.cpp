// The "Colors" layout and its content on the screens it must fit, from 4:3 tablets to 20:9 phones: it
// builds against the registry and the pack's ids, nothing the child sees overlaps, the colour buttons
// are big enough for a small finger and show their colours in order, and taps reach the buttons, the
// picture and the phonic pictures.
#include <gtest/gtest.h>

#include "lessons/Controller_Colors.h"
#include "lessons/PhonicController_Colors.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/LayoutScreen.h"

namespace sprout {
namespace {

// Opens the "Colors" screen from the real pack at several sizes and checks it by position, by
// content and by tap. One index ties the data together: entry i here names the picture folder for
// the button, sprite and clip called "i", so 9 is black throughout. The fixture fills the lesson's
// static tables before it opens the screen. Each test then lets the opening fill and pictures
// finish before it measures or taps.
const char* const kColorFolders[] = {"red", "blue", "green", "brown", "orange", "pink", "purple", "yellow", "white", "black"};

// The colour tables from the pack, in item order, as the home screen publishes them.
void PublishColors(const Assets& pack) {
    Controller_Colors::ColorObjectSprites = Array<const Sprite*>(pack.SpritesUnder("colors"));
    Controller_Colors::ColorClips = Array<const SoundClip*>(pack.ClipsUnder("colors"));
    // The tables are static and outlive a fixture, so the outer array starts anew; otherwise a
    // second screen would append ten more rows to the first one's.
    Controller_Colors::PhonicSpritesColors = Array<Array<const Sprite*>>::New();
    for (const char* folder : kColorFolders)
        Controller_Colors::PhonicSpritesColors.push_back(
            Array<const Sprite*>(pack.SpritesUnder(std::string("phonics/colors/") + folder)));
    PhonicController_Colors::ColorPhonicClips = Array<const SoundClip*>(pack.ClipsUnder("words"));
}

struct ColorsLayout : LayoutScreen {
    explicit ColorsLayout(ScreenSize screen) : LayoutScreen(screen) {
        // Publishing comes before Open so that the lesson's controller finds this pack's tables
        // when the screen starts.
        PublishColors(pack);
        Open("Colors");
    }
};

// Indexed like the controller's ColorPhonics, so 1 is the centre picture.
const std::string kSlots[] = {"Canvas/PhonicObject_1_Holder/PhonicObject_1", "Canvas/CenterPhonic_Holder/CenterPhonic",
                              "Canvas/PhonicObject_3_Holder/PhonicObject_3"};

TEST(ColorsLayout, NothingTheChildSeesOverlapsOnAnyScreenFromFourByThreeToTwentyByNine) {
    std::vector<std::string> stage = {"Canvas/ColorImage", "Canvas/ObjectText", "Canvas/ColorText",
                                      "Canvas/NavigationBar/Home", "Canvas/NavigationBar/Music"};
    stage.insert(stage.end(), std::begin(kSlots), std::end(kSlots));
    // The buttons are listed singly, not as their row, so that they are also checked against each
    // other.
    for (int i = 0; i < 10; ++i) stage.push_back("Canvas/ColorButtons/" + std::to_string(i));
    for (ScreenSize screen : kLayoutScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ColorsLayout s(screen);
        const auto& faults = s.engine.Log().Faults();
        ASSERT_EQ(s.engine.ActiveScreenName(), "Colors") << (faults.empty() ? "" : faults[0]);
        // The opening's last picture appears about 2.5 s in, so by 3 s all three are out.
        s.host.RunFor(s.engine, 3);
        ASSERT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];

        s.ExpectOnScreenAndApart(stage);

        // About 1.5 cm on a 10-inch tablet, 1 cm on a phone.
        for (int i = 0; i < 10; ++i) {
            const PixelBox button = s.Bounds("Canvas/ColorButtons/" + std::to_string(i));
            // Both sides are measured against the screen's height: at 1024x768 a button needs
            // about 110 pixels each way, at 2400x1080 about 154.
            EXPECT_GE(button.Height(), screen.height / 7.0f) << i;
            EXPECT_GE(button.Width(), screen.height / 7.0f) << i;
        }
    }
}

TEST(ColorsLayout, TheButtonsShowTheirColoursInOrderAndEveryColourHasPicturesForEverySlot) {
    ColorsLayout s({1280, 800});
    const Controller_Colors& controller = s.At("Controller").Require<Controller_Colors>();
    // These sizes are asserted, not just expected, because the loop indexes both tables up to 9.
    ASSERT_EQ(controller.AllBtns.size(), 10u);
    ASSERT_EQ(Controller_Colors::ColorObjectSprites.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const SceneObject& button = *controller.AllBtns.at(i);
        EXPECT_EQ(button.Name(), std::to_string(i));
        EXPECT_EQ(button.Require<Image>().sprite, Controller_Colors::ColorObjectSprites.at(i)) << "button " << i;
        EXPECT_EQ(Controller_Colors::ColorObjectSprites.at(i)->name, std::to_string(i));
        EXPECT_EQ(Controller_Colors::ColorClips.at(i)->name, std::to_string(i));
        // A folder may hold more pictures than there are slots, but fewer would leave a slot
        // without one.
        EXPECT_GE(Controller_Colors::PhonicSpritesColors.at(i).size(), controller.ColorPhonics.size()) << kColorFolders[i];
    }
    ASSERT_EQ(controller.ColorPhonics.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const SceneObject& slot = *controller.ColorPhonics.at(i);
        EXPECT_EQ(slot.Path(), kSlots[i]);
        // A reset scales that parent to zero, so a slot placed directly under Canvas would take
        // the whole screen with it.
        EXPECT_NE(slot.Parent()->Name(), "Canvas") << "a reset shrinks the slot's own parent";
    }
}

TEST(ColorsLayout, TapsReachTheColoursThePictureAndThePhonicPictures) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ColorsLayout s(screen);
        s.host.RunFor(s.engine, 2.5);
        s.Tap("Canvas/ColorButtons/9");
        EXPECT_EQ(s.LastClip(), "9");
        EXPECT_EQ(s.At("Canvas/ColorImage").Require<Image>().sprite->name, "9");
        // Black's name appears about 2.2 s after the tap, once its fill is complete, and the
        // pictures follow.
        s.host.RunFor(s.engine, 3);
        EXPECT_EQ(s.At("Canvas/ObjectText").Require<Text>().content, "Black");
        s.Tap(kSlots[1]);
        // The last clip before this tap was a picture's "phonic", so a match shows that the tap
        // landed and the word has a clip.
        EXPECT_EQ(s.LastClip(), s.At(kSlots[1]).Require<Image>().sprite->name);
        // Outlasts the tapped picture's own 1.5 s lock.
        s.host.RunFor(s.engine, 2);
        s.Tap("Canvas/ColorImage");
        EXPECT_EQ(s.LastClip(), "9");
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

}  // namespace
}  // namespace sprout
