// A picture board's timeline: the entrance, the three reactions and their settling, taps that overlap,
// and the words.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vocabulary/BoardScreen.h"

namespace sprout::test {
namespace {

// At 100 frames a second the waits of 0.09 s fall on whole frames (at 60 each rounds up to 0.1 s).
TEST(Board, PicturesComeUpOneEveryNinetyMillisecondsEachWithItsSound) {
    BoardScreen s(100);
    const auto pictures = TwelveWords();
    for (size_t k = 0; k < pictures.size(); ++k) {
        SCOPED_TRACE(pictures[k]);
        const long arrival = static_cast<long>(9 * k);  // the twelfth at 0.99 s
        if (arrival > 0) {
            s.RunTo(arrival - 1);
            EXPECT_FALSE(s.Picture(pictures[k]).ActiveSelf());
        }
        s.RunTo(arrival);
        EXPECT_TRUE(s.Picture(pictures[k]).ActiveSelf());
        EXPECT_EQ(s.Picture(pictures[k]).LocalScale(), (Vec3{0, 0, 0}));
        EXPECT_EQ(s.Heard().size(), k + 1) << "one sound per arrival";
        s.RunTo(arrival + 7);
        EXPECT_LT(s.Picture(pictures[k]).LocalScale().x, 1);
        s.RunTo(arrival + 8);
        EXPECT_EQ(s.Picture(pictures[k]).LocalScale(), (Vec3{1, 1, 1}));
    }
    EXPECT_EQ(s.Heard(), std::vector<std::string>(12, "sfx/pop"));
    EXPECT_TRUE(s.engine.Log().Faults().empty());
}

// Whichever reaction a tap draws, the picture is locked for one second and then settles back to
// scale 1, upright, where it rests.
TEST(Board, EachReactionLocksThePictureForASecondAndSettlesBack) {
    struct Case {
        int draw;
        const char* name;
    } cases[] = {{0, "grow and rock"}, {1, "hop"}, {2, "scale shake"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScreen s;
        s.PastEntrance();
        s.NextReactions({c.draw});
        SceneObject& pear = s.Picture("pear");
        const Vec3 rest = pear.Position();
        const long tap = s.Tap("pear");
        EXPECT_EQ(s.Heard(), std::vector<std::string>{"words/pear"});
        EXPECT_FALSE(s.Ready("pear"));
        EXPECT_TRUE(s.Ready("kiwi")) << "the other pictures stay tappable";
        const Tweener& tweens = s.engine.Tweens();
        switch (c.draw) {
            case 0:
                EXPECT_FALSE(Upright(pear.Rotation())) << "it rocks from the tap on";
                s.RunTo(tap + 30);
                EXPECT_EQ(pear.LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
                break;
            case 1:
                EXPECT_FALSE(s.Motion("pear").halt);
                s.RunTo(tap + 7);
                EXPECT_GT(pear.Position().y, rest.y + 0.2f) << "in the air";
                EXPECT_TRUE(Upright(pear.Rotation()));
                break;
            default:
                EXPECT_TRUE(tweens.IsRunning(pear, TweenKind::ShakeScale));
                EXPECT_TRUE(s.Motion("pear").halt) << "no effect runs";
                break;
        }

        s.RunTo(tap + 35);
        s.Tap("pear");
        EXPECT_EQ(s.Heard().size(), 1u) << "a second tap within the reaction does nothing";
        s.RunTo(tap + 59);
        EXPECT_FALSE(s.Ready("pear"));
        s.RunTo(tap + 60);
        EXPECT_TRUE(s.Ready("pear"));
        EXPECT_TRUE(tweens.IsRunning(pear, TweenKind::Scale)) << "back to scale 1 over half a second";
        if (c.draw == 0) {
            s.RunTo(tap + 75);
            EXPECT_NEAR(pear.LocalScale().x, 1.25f, 1e-4f) << "linear";
        }
        s.RunTo(tap + 61);
        EXPECT_TRUE(s.Motion("pear").halt);

        s.RunTo(tap + 160);  // the rocking takes 1.5 s to turn back once it has seen the stop
        ExpectNear(pear.Position(), rest, "position");
        EXPECT_EQ(pear.LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_TRUE(Upright(pear.Rotation()));
        EXPECT_EQ(tweens.Running(), 0u);
        EXPECT_EQ(s.Heard().size(), 1u);
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

TEST(Board, TwoPicturesReactTogetherAndTheSecondWordCutsTheFirst) {
    BoardScreen s;
    s.PastEntrance();
    s.NextReactions({0, 0});
    const long a = s.Tap("banana");
    s.RunTo(a + 29);
    s.Tap("kiwi");  // half a second later
    EXPECT_EQ(s.Heard(), (std::vector<std::string>{"words/banana", "words/kiwi"}));
    const SoundPlayer& player = *s.engine.FindPath("AudioObject")->GetComponent<SoundPlayer>();
    EXPECT_EQ(player.clip->name, "kiwi") << "one player: the second word replaces the first";

    s.RunTo(a + 45);
    EXPECT_EQ(s.Picture("banana").LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_NEAR(s.Picture("kiwi").LocalScale().x, 1.25f, 1e-4f);
    EXPECT_FALSE(Upright(s.Picture("banana").Rotation()));
    EXPECT_FALSE(Upright(s.Picture("kiwi").Rotation()));

    s.RunTo(a + 60);
    EXPECT_TRUE(s.Ready("banana"));
    EXPECT_FALSE(s.Ready("kiwi"));
    s.RunTo(a + 89);
    EXPECT_FALSE(s.Ready("kiwi"));
    s.RunTo(a + 90);
    EXPECT_TRUE(s.Ready("kiwi"));
    s.RunTo(a + 200);
    for (const char* word : {"banana", "kiwi"}) {
        EXPECT_EQ(s.Picture(word).LocalScale(), (Vec3{1, 1, 1})) << word;
        EXPECT_TRUE(Upright(s.Picture(word).Rotation())) << word;
    }
}

// The hop records its rest position when it begins, so a hop drawn again while the picture is still
// off its place keeps it there: after the stop the picture rests where the second tap found it.
TEST(Board, AHopDrawnAgainBeforeThePictureIsBackRestsWhereTheTapFoundIt) {
    BoardScreen s;
    s.PastEntrance();
    s.NextReactions({1, 1});
    SceneObject& lemon = s.Picture("lemon");
    const Vec3 board = lemon.Position();
    const long first = s.Tap("lemon");
    s.RunTo(first + 60);
    ASSERT_TRUE(s.Ready("lemon"));
    // Where a hop in the air leaves it; here the first hop's last jump has already landed.
    const Vec3 raised = board + Vec3{0, 0.3f, 0};
    lemon.SetPosition(raised);
    const long second = s.Tap("lemon");
    EXPECT_EQ(s.Motion("lemon").Initialpos, raised);

    s.RunTo(second + 10);
    EXPECT_GT(lemon.Position().y, raised.y) << "it hops from there";
    s.RunTo(second + 200);
    ExpectNear(lemon.Position(), raised, "the new rest position");
    EXPECT_TRUE(s.Motion("lemon").halt);
    EXPECT_EQ(s.engine.Tweens().Running(), 0u);
    EXPECT_TRUE(s.Ready("lemon"));
}

// Every clip of the picture's name plays, in pool order, so the last is heard; a picture whose name
// has no clip reacts in silence all the same.
TEST(Board, TheWordIsEveryClipNamedLikeThePicture) {
    struct Case {
        const char* picture;
        std::vector<std::string> heard;
    } cases[] = {
        {"apple", {"words/apple", "words2/apple"}},
        {"mystery", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        BoardScreen s;
        s.PastEntrance();
        const long tap = s.Tap(c.picture);
        EXPECT_EQ(s.Heard(), c.heard);
        EXPECT_FALSE(s.Ready(c.picture));
        s.RunTo(tap + 60);
        EXPECT_TRUE(s.Ready(c.picture));
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
}

// A word tapped while the pictures still come up is heard whole, with the music stepped back under
// it, and the arrivals go on popping beside it, each on the effects player.
TEST(Board, AWordTappedDuringTheEntranceIsHeardWholeBesideTheArrivals) {
    for (int fps : {60, 24}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        BoardScreen s(fps);
        s.RunTo(fps / 10);  // 0.1 s: the second picture is up
        const long tap = s.Tap("banana");
        s.RunTo(2 * fps);
        const std::vector<HostEvent>& events = s.host.Events();
        EXPECT_EQ(WordsCutWithoutATap(events, EveryClip(0.5), {tap}), std::vector<std::string>{});
        EXPECT_EQ(MusicStepBackFaults(events, EveryClip(0.5), kMusicResting, fps), std::vector<std::string>{});
        const std::vector<std::string> heard = s.Heard();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "sfx/pop"), 12) << "one pop at every arrival";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "words/banana"), 1);
        for (const auto& word : TwelveWords()) EXPECT_TRUE(s.Picture(word).ActiveSelf()) << word << " came up";
    }
}

}  // namespace
}  // namespace sprout::test
