// The professions screen frame by frame: the opening, the one-second lock of the buttons, a change to
// the profession on show, the large picture's word and shake, the hand hint, and a word without a clip.
#include <gtest/gtest.h>

#include <deque>

#include "platform/Tween.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Poses.h"
#include "tests/vocabulary/ProfessionsScreen.h"

namespace sprout::test {
namespace {

using Words = std::vector<std::string>;

constexpr Vec3 kHalf{0.5f, 0.5f, 0.5f};

void ExpectScale(const SceneObject& object, Vec3 expected, const char* when) {
    const Vec3 scale = object.LocalScale();
    EXPECT_NEAR(scale.x, expected.x, 1e-4) << object.Name() << " " << when;
    EXPECT_NEAR(scale.y, expected.y, 1e-4) << object.Name() << " " << when;
    EXPECT_NEAR(scale.z, expected.z, 1e-4) << object.Name() << " " << when;
}

// Ease-out-exponential: half grown after a tenth of the half second.
TEST(ProfessionsScreen, OpeningGrowsTheAstronautInAndSpeaksItHalfASecondLaterWithItsCaption) {
    ProfessionsScreen s;
    EXPECT_EQ(s.PictureName(), "astronaut");
    EXPECT_EQ(s.CaptionText(), "Astronaut");
    ExpectScale(s.Picture(), kZero, "on the first frame");
    EXPECT_FALSE(s.Caption().ActiveSelf());
    s.RunTo(3);
    ExpectScale(s.Picture(), kHalf, "at 0.05 s");

    s.RunTo(29);
    EXPECT_TRUE(s.Words().empty());
    EXPECT_FALSE(s.Caption().ActiveSelf());
    s.RunTo(30);
    EXPECT_EQ(s.WordsThisFrame(), (Words{"astronaut", "astronaut"})) << "every match is started in turn";
    EXPECT_EQ(s.At("AudioObject").Require<SoundPlayer>().clip->id, "words2/astronaut") << "the last is heard";
    ExpectScale(s.Picture(), kOne, "at 0.5 s");
    EXPECT_TRUE(s.Caption().ActiveSelf());
    ExpectScale(s.Caption(), kZero, "at 0.5 s");
    s.RunTo(33);
    ExpectScale(s.Caption(), kHalf, "at 0.55 s");
    s.RunTo(59);
    EXPECT_TRUE(s.Controller().IsAnimating);
    s.RunTo(60);
    EXPECT_FALSE(s.Controller().IsAnimating);
    ExpectScale(s.Caption(), kOne, "at 1 s");
    EXPECT_TRUE(s.Faults().empty()) << s.Faults()[0];
}

// A profession chosen while the word before it still plays says its own word, due half a second
// after the tap, once that word has ended: both are heard whole, the music held back from the first
// word's start to the second's end.
TEST(ProfessionsScreen, AWordDueWhileTheOneBeforeStillPlaysWaitsForItsEnd) {
    ProfessionsScreen s;
    std::deque<SoundClip> long_;  // every word 1.5 s long: the astronaut's, said at 0.5 s, plays until 2 s
    Array<const SoundClip*> pool = Array<const SoundClip*>::New();
    for (const SoundClip* clip : s.pack.ClipsUnder("words")) {
        long_.push_back({"long/" + clip->name, clip->name, "", 1.5f});
        pool.push_back(&long_.back());
    }
    Controller_Learning::PhonicClips = pool;
    s.RunTo(65);
    s.TapProfession(2);  // frame 66
    const std::string chosen = s.PictureName();
    s.RunTo(400);

    const std::vector<HostEvent>& events = s.host.Events();
    const std::vector<HeardWord> words = WordsHeard(events, EveryClip(1.5));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].id, "long/astronaut");
    EXPECT_EQ(words[1].id, "long/" + chosen);
    EXPECT_EQ(words[1].frame, 120) << "due at frame 96, said when the astronaut ended";
    EXPECT_EQ(WordsCutWithoutATap(events, EveryClip(1.5), {}), std::vector<std::string>{});
    EXPECT_EQ(MusicStepBackFaults(events, EveryClip(1.5), 0.2f, 60), std::vector<std::string>{});
    EXPECT_TRUE(s.Faults().empty());
}

// Input comes before the sequences in a frame, so a tap in the frame at which the change ends still
// meets it running.
TEST(ProfessionsScreen, AButtonDoesNothingWithinOneSecondOfTheOpeningOrOfAnAcceptedTap) {
    ProfessionsScreen s;
    s.RunTo(59);
    s.TapProfession(2);  // frame 60
    EXPECT_EQ(s.PictureName(), "astronaut");
    ExpectScale(s.Picture(), kOne, "after a dropped tap");
    s.TapProfession(2);  // frame 61
    EXPECT_EQ(s.PictureName(), "chef");
    EXPECT_EQ(s.CaptionText(), "Chef");
    ExpectScale(s.Picture(), kZero, "after an accepted tap");

    s.RunTo(120);
    s.TapProfession(9);  // frame 121
    EXPECT_EQ(s.PictureName(), "chef");
    EXPECT_EQ(s.Controller().learnObjIndex, 2);
    s.TapProfession(9);  // frame 122
    EXPECT_EQ(s.PictureName(), "artist");
    s.RunTo(400);
    EXPECT_EQ(s.Words(), (Words{"astronaut", "astronaut", "chef", "artist"})) << "dropped, not queued";
    EXPECT_EQ(s.CaptionText(), "Artist");
}

TEST(ProfessionsScreen, TheProfessionOnShowTappedAgainReplaysTheWholeChange) {
    ProfessionsScreen s;
    s.RunTo(100);
    s.TapProfession(0);  // frame 101
    EXPECT_EQ(s.PictureName(), "astronaut");
    ExpectScale(s.Picture(), kZero, "as the change begins");
    EXPECT_FALSE(s.Caption().ActiveSelf());
    s.RunTo(130);
    EXPECT_EQ(s.Words().size(), 2u);
    s.RunTo(131);
    EXPECT_EQ(s.WordsThisFrame(), (Words{"astronaut", "astronaut"}));
    EXPECT_TRUE(s.Caption().ActiveSelf());
    ExpectScale(s.Caption(), kZero, "as the caption comes back");
}

// A shake identical to the running one is dropped, so it ends one second after the first tap; a shake
// of the other kind runs beside it.
TEST(ProfessionsScreen, TheLargePictureTappedTwiceSpeaksTwiceAndDoesNotRestartItsShake) {
    int same = 0, different = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ProfessionsScreen s({1280, 800}, seed);
        s.RunTo(100);
        const Vec3 rest = s.Picture().Position();
        const Tweener& tweens = s.engine.Tweens();
        s.TapPicture();  // frame 101
        const bool scale = tweens.IsRunning(s.Picture(), TweenKind::ShakeScale);
        ASSERT_NE(scale, tweens.IsRunning(s.Picture(), TweenKind::ShakePosition)) << "one shake per tap";
        s.RunTo(110);
        s.TapPicture();  // frame 111
        EXPECT_EQ(s.Words(), (Words{"astronaut", "astronaut", "astronaut", "astronaut", "astronaut", "astronaut"}));
        const bool both = tweens.IsRunning(s.Picture(), TweenKind::ShakeScale) &&
                          tweens.IsRunning(s.Picture(), TweenKind::ShakePosition);
        (both ? different : same)++;
        s.RunTo(160);
        EXPECT_TRUE(tweens.IsRunning(s.Picture(), scale ? TweenKind::ShakeScale : TweenKind::ShakePosition));
        s.RunTo(161);
        EXPECT_FALSE(tweens.IsRunning(s.Picture(), scale ? TweenKind::ShakeScale : TweenKind::ShakePosition));
        s.RunTo(171);
        EXPECT_EQ(tweens.Running(), 0u);
        ExpectScale(s.Picture(), kOne, "after the shakes");
        EXPECT_EQ(s.Picture().Position(), rest);
    }
    EXPECT_GT(same, 0);
    EXPECT_GT(different, 0);
}

// The picture is not held back by a change: it speaks the profession coming in, and a shake over
// the grow-in still leaves the picture at its own size. (At scale zero it takes no taps: the tap comes
// a few frames into the grow-in.)
TEST(ProfessionsScreen, TheLargePictureDuringAChangeSpeaksTheIncomingProfessionAndEndsAtItsSize) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ProfessionsScreen s({1280, 800}, seed);
        s.RunTo(100);
        const Vec3 rest = s.Picture().Position();
        s.TapProfession(3);  // frame 101
        s.RunTo(103);
        s.TapPicture();  // frame 104
        EXPECT_EQ(s.WordsThisFrame(), Words{"cleaner"});
        s.RunTo(200);
        EXPECT_EQ(s.Words(), (Words{"astronaut", "astronaut", "cleaner", "cleaner"}));
        ExpectScale(s.Picture(), kOne, "after the change and the shake");
        EXPECT_EQ(s.Picture().Position(), rest);
    }
}

TEST(ProfessionsScreen, TheHandIsOnFromOneAndAHalfToTwoAndFromTwoAndAHalfToThreeSecondsAndGoneAtFour) {
    const struct {
        long frame;
        bool on;
    } frames[] = {{0, false},   {89, false},  {90, true},   {119, true},  {120, false}, {149, false},
                  {150, true},  {179, true},  {180, false}, {239, false}};
    ProfessionsScreen s;
    for (const auto& f : frames) {
        s.RunTo(f.frame);
        EXPECT_EQ(s.At("Canvas/Hand").Require<Image>().enabled, f.on) << "frame " << f.frame;
    }
    s.RunTo(240);
    EXPECT_EQ(s.engine.FindPath("Canvas/Hand"), nullptr);
    EXPECT_FALSE(s.Controller().Hand.Alive());
    s.RunTo(400);
    EXPECT_TRUE(s.Faults().empty()) << s.Faults()[0];
}

// A word is looked up exactly: with no "chef" in the pool (only a "Chef") the change is silent and
// the screen goes on.
TEST(ProfessionsScreen, AProfessionWithoutAClipChangesSilently) {
    ProfessionsScreen s({1280, 800}, 1, {"chef"});
    s.pack.Add(SoundClip{"words2/Chef", "Chef", "", 0.5f});
    Controller_Learning::PhonicClips.push_back(s.pack.FindClip("words2/Chef"));
    s.RunTo(100);
    s.TapProfession(2);
    s.RunTo(200);
    EXPECT_EQ(s.PictureName(), "chef");
    EXPECT_EQ(s.CaptionText(), "Chef");
    EXPECT_TRUE(s.Caption().ActiveSelf());
    s.TapPicture();
    EXPECT_EQ(s.Words(), (Words{"astronaut", "astronaut"}));
    s.TapProfession(6);
    s.RunTo(300);
    EXPECT_EQ(s.Words(), (Words{"astronaut", "astronaut", "doctor"}));
    EXPECT_TRUE(s.Faults().empty()) << s.Faults()[0];
}

// A change that meets a broken layout (no picture for the profession) ends there, and the screen
// takes the next profession as soon as the one that faulted would have been over.
TEST(ProfessionsScreen, AChangeThatFaultsHalfWayDoesNotLeaveTheScreenRefusingTaps) {
    for (int fps : {60, 24}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ProfessionsScreen s({1280, 800}, 1, {}, fps);
        const auto& pictures = s.Controller().ProfessionImages;
        s.Controller().ProfessionImages = Array<const Sprite*>(std::vector<const Sprite*>(pictures.begin(), pictures.begin() + 4));
        s.RunTo(2 * fps);
        s.TapProfession(7);
        EXPECT_EQ(s.Faults().size(), 1u);
        EXPECT_FALSE(s.Controller().IsAnimating);
        s.RunTo(2 * fps + 5);
        s.TapProfession(2);
        EXPECT_EQ(s.CaptionText(), "Chef");
        s.RunTo(4 * fps);
        EXPECT_EQ(s.Words().back(), "chef");
        EXPECT_EQ(s.Faults().size(), 1u);
    }
}

}  // namespace
}  // namespace sprout::test
