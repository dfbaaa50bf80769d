// The "Alphabets" layout on the screens it must fit, from 4:3 tablets to 20:9 phones: it builds
// against the registry and the pack's ids, nothing the child sees overlaps, the letter buttons are big
// enough for a small finger, and taps reach the letters (scrolled to) and the pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "lessons/Controller_Alphabet.h"
#include "lessons/PhonicController.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/Text.h"
#include "tests/support/LayoutScreen.h"

namespace sprout {
namespace {

// The letter tables from the pack, in item order, as the home screen publishes them.
void PublishLetters(const Assets& pack) {
    Controller_Alphabet::LetterSprites = Array<const Sprite*>(pack.SpritesUnder("letters"));
    Controller_Alphabet::AlphabetClips = Array<const SoundClip*>(pack.ClipsUnder("letters"));
    Controller_Alphabet::AlphabetPhonicSprites = Array<Array<const Sprite*>>::New();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        Controller_Alphabet::AlphabetPhonicSprites.push_back(
            Array<const Sprite*>(pack.SpritesUnder(std::string("phonics/letters/") + letter)));
    PhonicController::PhonicClips = Array<const SoundClip*>(pack.ClipsUnder("words"));
}

struct AlphabetsLayout : LayoutScreen {
    explicit AlphabetsLayout(ScreenSize screen) : LayoutScreen(screen) {
        PublishLetters(pack);
        Open("Alphabets");
    }
};

TEST(AlphabetsLayout, NothingTheChildSeesOverlapsOnAnyScreenFromFourByThreeToTwentyByNine) {
    const std::vector<std::string> stage = {
        "Canvas/LetterImage", "Canvas/ColorText", "Canvas/PhonicObject_1", "Canvas/CenterPhonic",
        "Canvas/PhonicObject_3", "Canvas/PhonicObject_1_Label", "Canvas/CenterPhonic_Label",
        "Canvas/PhonicObject_3_Label", "Canvas/LetterRow", "Canvas/NavigationBar/Home", "Canvas/NavigationBar/Music"};
    for (ScreenSize screen : kLayoutScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        AlphabetsLayout s(screen);
        const auto& faults = s.engine.Log().Faults();
        ASSERT_EQ(s.engine.ActiveScreenName(), "Alphabets") << (faults.empty() ? "" : faults[0]);
        s.host.RunFor(s.engine, 3);
        ASSERT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];

        s.ExpectOnScreenAndApart(stage);

        // About 1.5 cm on a 10-inch tablet, 1 cm on a phone.
        const PixelBox button = s.Bounds("Canvas/LetterRow/Letters/0");
        EXPECT_GE(button.Height(), screen.height / 7.0f);
        EXPECT_GE(button.Width(), screen.height / 7.0f);
    }
}

TEST(AlphabetsLayout, TapsReachTheLettersScrolledToAndThePictures) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        AlphabetsLayout s(screen);
        s.host.RunFor(s.engine, 2.5);

        // Drag the row to its end, then tap Z.
        const Vec2 from = CenterPixel(s.engine, s.At("Canvas/LetterRow"));
        s.pointer.Press(0, from);
        for (int step = 1; step <= 20; ++step) {
            s.pointer.Move(0, {from.x - step * screen.width / 4.0f, from.y});
            s.host.Step(s.engine);
        }
        s.pointer.Release(0, {from.x - 5 * screen.width, from.y});
        s.host.Step(s.engine);
        const PixelBox z = s.Bounds("Canvas/LetterRow/Letters/25");
        ASSERT_LE(z.right, screen.width) << "the last letter scrolled into view";
        s.Tap("Canvas/LetterRow/Letters/25");
        EXPECT_EQ(s.LastClip(), "25");
        EXPECT_EQ(s.At("Canvas/LetterImage").Require<Image>().sprite->name, "25");

        s.host.RunFor(s.engine, 2.5);
        s.Tap("Canvas/CenterPhonic");
        EXPECT_EQ(s.LastClip(), s.At("Canvas/CenterPhonic").Require<Image>().sprite->name);
        EXPECT_EQ(s.At("Canvas/CenterPhonic_Label").Require<Text>().content.substr(0, 15), "<color=#d809a7>");
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

}  // namespace
}  // namespace sprout
