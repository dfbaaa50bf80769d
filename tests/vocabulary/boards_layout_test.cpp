// The three picture boards' layouts on the screens they must fit, from 4:3 tablets to 20:9 phones:
// every picture of the pack's folder is on its board, named like its word, hidden until the entrance
// reaches it; at rest nothing overlaps, and a picture grown to 1.5 times and rocked, or in the air,
// stays on the screen and off the navigation bar; taps through the real hit testing say the words.
#include <gtest/gtest.h>

#include <set>

#include "effects/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/LayoutScreen.h"
#include "vocabulary/AnimatorScript.h"

namespace sprout {
namespace {

// WordClips is static and outlives a fixture, so each new one fills the pool again from its own
// pack before the screen opens.
struct BoardLayout : LayoutScreen {
    BoardLayout(const std::string& screen, ScreenSize size) : LayoutScreen(size) {
        AnimatorScript::WordClips = Array<const SoundClip*>(pack.ClipsUnder("words"));
        Open(screen);
    }

    const Array<ObjectRef>& Pictures() const { return At("Controller").Require<AnimatorScript>().AllObjects; }
};

struct Board {
    const char* screen;
    const char* folder;  // the pack's pictures of the board
};
// The screen and its folder can differ in name, as HouseholdItems and household do, so each row
// gives both.
const Board kBoards[] = {{"Fruits", "fruits"}, {"Vegetables", "vegetables"}, {"HouseholdItems", "household"}};

std::string SizeText(ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

TEST(BoardLayout, EveryPictureOfItsFolderNamedLikeItsWordAndHiddenUntilTheEntrance) {
    for (const Board& board : kBoards) {
        SCOPED_TRACE(board.screen);
        BoardLayout s(board.screen, {1280, 800});
        const auto& faults = s.engine.Log().Faults();
        // A failed load ends the test here, since the lookups below need the screen. It can fail
        // with no fault logged, hence the check before faults[0].
        ASSERT_EQ(s.engine.ActiveScreenName(), board.screen) << (faults.empty() ? "" : faults[0]);

        // Sets, because the order on the board is free: `expected` and `onBoard` must match
        // exactly, while `words` holds the whole pool and need only contain each picture's name.
        std::set<std::string> expected, words, onBoard;
        for (const Sprite* sprite : s.pack.SpritesUnder(board.folder)) expected.insert(sprite->name);
        for (const SoundClip* clip : AnimatorScript::WordClips) words.insert(clip->name);
        const Array<ObjectRef>& pictures = s.Pictures();
        ASSERT_GE(pictures.size(), 12u);
        // Catches a picture that stands on the board but is not in the controller's list, which
        // the loop below would never visit.
        EXPECT_EQ(pictures.size(), s.At("Canvas/Board").Children().size());
        for (size_t i = 0; i < pictures.size(); ++i) {
            const SceneObject& picture = *pictures.at(i);
            SCOPED_TRACE(picture.Name());
            onBoard.insert(picture.Name());
            EXPECT_EQ(picture.Require<Image>().sprite->name, picture.Name());
            EXPECT_TRUE(words.count(picture.Name())) << "a word clip of the picture's name";
            EXPECT_NE(picture.GetComponent<Animations>(), nullptr);
            EXPECT_NE(picture.GetComponent<Button>(), nullptr);
            EXPECT_EQ(picture.ActiveSelf(), i == 0) << "only the first is up after the first frame";
        }
        EXPECT_EQ(onBoard, expected);

        // Arrivals are 0.09 s apart, or 0.1 s when rounded up to frames at 60 a second, so a
        // twelfth picture comes at about 1.1 s and has time to reach full size. The scale is
        // compared exactly, so the growth has to end on 1 itself.
        s.host.RunFor(s.engine, 2);
        for (const ObjectRef& picture : pictures) {
            EXPECT_TRUE(picture->ActiveSelf()) << picture->Name();
            EXPECT_EQ(picture->LocalScale(), (Vec3{1, 1, 1})) << picture->Name();
            EXPECT_EQ(picture->LocalRotation(), Identity()) << picture->Name();
        }
        EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
    }
}

// Grown to 1.5 times and rocked to 20 degrees either way (the wave swings less), or in the air of a hop.
TEST(BoardLayout, PicturesFitAtRestAndStayOffTheNavigationBarWhileTheyReact) {
    for (const Board& board : kBoards) {
        for (ScreenSize screen : kLayoutScreens) {
            SCOPED_TRACE(std::string(board.screen) + " " + SizeText(screen));
            BoardLayout s(board.screen, screen);
            s.host.RunFor(s.engine, 2);
            ASSERT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
            // Pixel rows count downwards, so the bar's bottom is the upper limit for a moving
            // picture.
            const float barBottom = s.Bounds(s.At("Canvas/NavigationBar")).bottom;

            // `rest` and `names` run in step, so an index finds both box and label. The two bar
            // buttons go in first, which makes the overlap check at the end cover them as well.
            std::vector<PixelBox> rest;
            std::vector<std::string> names;
            for (const char* button : {"Canvas/NavigationBar/Home", "Canvas/NavigationBar/Music"}) {
                rest.push_back(s.Bounds(s.At(button)));
                names.push_back(button);
            }
            for (const ObjectRef& ref : s.Pictures()) {
                SceneObject& picture = *ref;
                const PixelBox r = s.Bounds(picture);
                // On a screen 800 pixels high this asks for at least 114.3 pixels.
                EXPECT_GE(r.bottom - r.top, screen.height / 7.0f) << "big enough for a small finger";
                rest.push_back(r);
                names.push_back(picture.Name());

                // The poses are set by hand and no frame runs between them, so no animation can
                // change them before they are measured.
                const Vec3 position = picture.Position();
                std::vector<PixelBox> reacting;
                // Both tilts are measured at the full 1.5 scale, the widest moment: an upright box
                // around a square picture becomes 1.5 * (cos 20 + sin 20), about 1.92 times its
                // side.
                picture.SetLocalScale({1.5f, 1.5f, 1.5f});
                for (float tilt : {20.0f, -20.0f}) {
                    picture.SetLocalRotation(AngleAxis(tilt, {0, 0, 1}));
                    reacting.push_back(s.Bounds(picture));
                }
                picture.SetLocalScale({1, 1, 1});
                picture.SetLocalRotation(Identity());
                // The hop is measured upright at scale 1, with the picture lifted 0.4 world units.
                // World y points up, so this pose tests the top edge most.
                picture.SetPosition(position + Vec3{0, 0.4f, 0});
                reacting.push_back(s.Bounds(picture));
                picture.SetPosition(position);
                for (const PixelBox& moved : reacting) {
                    EXPECT_GE(moved.top, barBottom) << picture.Name();
                    EXPECT_GE(moved.left, 0) << picture.Name();
                    EXPECT_LE(moved.right, screen.width) << picture.Name();
                    EXPECT_LE(moved.bottom, screen.height) << picture.Name();
                }
            }
            // Starting j at i + 1 compares each pair once: twelve pictures and two buttons give 91
            // pairs. Only resting boxes are compared, so a reacting picture may cover its
            // neighbours.
            for (size_t i = 0; i < rest.size(); ++i)
                for (size_t j = i + 1; j < rest.size(); ++j)
                    EXPECT_FALSE(rest[i].Overlaps(rest[j])) << names[i] << " and " << names[j];
        }
    }
}

TEST(BoardLayout, TapsOnThePicturesSayTheirWords) {
    for (const Board& board : kBoards) {
        // The narrowest and the widest shape, 4:3 and 20:9.
        for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{2400, 1080}}) {
            SCOPED_TRACE(std::string(board.screen) + " " + SizeText(screen));
            BoardLayout s(board.screen, screen);
            s.host.RunFor(s.engine, 2);
            for (const ObjectRef& picture : s.Pictures()) {
                s.Tap(*picture);
                EXPECT_EQ(s.LastClip(), picture->Name());
                // Shorter than the one second a reaction lasts, so earlier pictures are still
                // moving when the next is tapped, and the hit testing has to find the right one
                // among them. Each picture is tapped once, so its own lock never swallows a tap.
                s.host.RunFor(s.engine, 0.2);
            }
            EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
        }
    }
}

}  // namespace
}  // namespace sprout
