// The "Professions" layout on the screens it must fit, from 4:3 tablets to 20:9 phones: nothing the
// child sees overlaps or leaves the screen, the buttons are big enough for a small finger, the hand
// points at a button without blocking it, and every button shows, names and speaks its profession.
#include <gtest/gtest.h>

#include "tests/vocabulary/ProfessionsScreen.h"

namespace sprout::test {
namespace {

const char* const kWords[16] = {"astronaut", "businessman", "chef",   "cleaner", "policeman", "nurse",
                                "doctor",    "farmer",      "firefighter", "artist", "pilot", "postman",
                                "singer",    "photographer", "waiter", "magician"};

std::string Button(int i) { return "Canvas/ProfessionGrid/" + std::to_string(i); }

// The word last started in the frame last run, or nothing.
std::string LastWordThisFrame(const ProfessionsScreen& s) {
    const auto words = s.WordsThisFrame();
    return words.empty() ? "" : words.back();
}

TEST(ProfessionsLayout, NothingTheChildSeesOverlapsOnAnyScreenFromFourByThreeToTwentyByNine) {
    for (ScreenSize screen : kLayoutScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ProfessionsScreen s(screen);
        ASSERT_EQ(s.engine.ActiveScreenName(), "Professions") << (s.Faults().empty() ? "" : s.Faults()[0]);
        s.host.RunFor(s.engine, 1.8);

        std::vector<std::string> stage = {"Canvas/LearnObject", "Canvas/Learntext", "Canvas/NavigationBar/Home",
                                          "Canvas/NavigationBar/Music"};
        for (int i = 0; i < 16; ++i) stage.push_back(Button(i));
        s.ExpectOnScreenAndApart(stage);

        // About 1.5 cm on a 10-inch tablet, 1 cm on a phone.
        const PixelBox button = s.Bounds(Button(0));
        EXPECT_GE(button.Height(), screen.height / 7.0f);
        EXPECT_GE(button.Width(), screen.height / 7.0f);

        // The fingertip, at the top of the hand, rests inside a button.
        const PixelBox hand = s.Bounds("Canvas/Hand");
        const float tipX = (hand.left + hand.right) / 2, tipY = hand.top + hand.Height() * 0.1f;
        int under = 0;
        for (int i = 0; i < 16; ++i) {
            const PixelBox r = s.Bounds(Button(i));
            under += r.left < tipX && tipX < r.right && r.top < tipY && tipY < r.bottom;
        }
        EXPECT_EQ(under, 1) << "buttons under the fingertip";
        EXPECT_TRUE(s.At("Canvas/Hand").Require<Image>().enabled) << "on at 1.8 s";
        EXPECT_TRUE(s.Faults().empty()) << s.Faults()[0];
    }
}

// The button under the hand first, while the hand shows, then every button in order.
TEST(ProfessionsLayout, EveryButtonShowsNamesAndSpeaksItsProfessionAndTheHandDoesNotBlockTaps) {
    for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ProfessionsScreen s(screen);
        std::vector<int> order{5};
        for (int i = 0; i < 16; ++i) order.push_back(i);
        s.RunTo(95);
        ASSERT_TRUE(s.At("Canvas/Hand").Require<Image>().enabled);
        for (int i : order) {
            SCOPED_TRACE(kWords[i]);
            EXPECT_EQ(s.At(Button(i) + "/Picture").Require<Image>().sprite->name, kWords[i]) << "the button's picture";
            s.TapProfession(i);
            EXPECT_EQ(s.PictureName(), kWords[i]);
            std::string caption = kWords[i];
            caption[0] = static_cast<char>(caption[0] - 'a' + 'A');
            EXPECT_EQ(s.CaptionText(), caption);
            s.RunTo(s.host.Frame() + 30);
            EXPECT_EQ(LastWordThisFrame(s), kWords[i]);
            s.RunTo(s.host.Frame() + 40);
            s.TapPicture();
            EXPECT_EQ(LastWordThisFrame(s), kWords[i]) << "the large picture";
            s.RunTo(s.host.Frame() + 6);
        }
        EXPECT_TRUE(s.Faults().empty()) << s.Faults()[0];
    }
}

}  // namespace
}  // namespace sprout::test
