// The shapes lesson's phonic pictures: a tap says the word and moves the picture, which takes no
// other tap for 1.5 s; and the colours lesson's twin answers the same tap frame for frame the same.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "lessons/PhonicController_Colors.h"
#include "tests/lessons/ShapesScreen.h"

namespace sprout::test {
namespace {

// Which of the three motions runs on `picture` (its Animations component is `motion`).
std::string MotionOf(Engine& engine, const SceneObject& picture, const Animations& motion) {
    // The shakes are recognised by their tweens. A wave has no tween looked up here, so it is told
    // by elimination: no shake is running and the component is not halted. The answer holds only
    // while the motion runs, so callers ask right after the tap.
    if (engine.Tweens().IsRunning(picture, TweenKind::ShakeScale)) return "scale shake";
    if (engine.Tweens().IsRunning(picture, TweenKind::ShakePosition)) return "position shake";
    return motion.halt ? "none" : "wave";
}

TEST(ShapePhonicPicture, ATapSaysTheWordMovesThePictureAndIgnoresTapsForOneAndAHalfSeconds) {
    std::map<std::string, int> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ShapesScreen s(seed);
        // Frame 200 is past the opening's last step, the centre word at 2.5 s (frame 150), so
        // after the clearing only the tap's own sounds are counted.
        s.RunTo(200);
        s.host.ClearEvents();
        // The pictures are drawn at random, so the expected word is read from the screen for each
        // seed.
        const std::string word = s.SlotWords()[1];
        s.Press("CenterPhonic_Holder/CenterPhonic");
        const long tap = s.host.Frame();
        EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{word});
        const std::string motion = MotionOf(s.engine, s.Slot(1), *s.Slot(1).GetComponent<Animations>());
        EXPECT_NE(motion, "none");
        ++seen[motion];
        EXPECT_FALSE(s.Slot(1).GetComponent<Button>()->enabled);
        EXPECT_TRUE(s.Slot(0).GetComponent<Button>()->enabled) << "the other pictures and the lesson stay free";
        EXPECT_TRUE(s.Object("ShapeButtons/4").GetComponent<Button>()->enabled);

        // Halfway through the run. Had this tap started a run of its own, the button would still
        // be off at tap + 90 and the word would be heard twice.
        s.RunTo(tap + 45);
        s.Press("CenterPhonic_Holder/CenterPhonic");
        EXPECT_TRUE(s.SoundsThisFrame().empty()) << "a second tap within the run does nothing";
        s.RunTo(tap + 89);
        EXPECT_FALSE(s.Slot(1).GetComponent<Button>()->enabled);
        s.RunTo(tap + 90);
        EXPECT_TRUE(s.Slot(1).GetComponent<Button>()->enabled);
        EXPECT_EQ(s.SoundsHeard(), std::vector<std::string>{word});
        EXPECT_TRUE(s.engine.Log().Faults().empty());
    }
    EXPECT_EQ(seen.size(), 3u) << "the wave and both shakes";
}

// One picture, alone on a screen, with the twin `Component` on it.
template <class Component>
struct TwinScreen : LessonScreen {
    explicit TwinScreen(std::uint64_t seed) : LessonScreen({1280, 800}, seed) {
        Array<const SoundClip*> pool{assets.AddClip("words/apple"), assets.AddClip("words/ball"),
                                     assets.AddClip("words2/apple")};
        // Both tables are static and outlive a screen, so each new screen fills them again with
        // the clips it has just added. Two clips are named apple, and ball must stay silent.
        PhonicController_Colors::ColorPhonicClips = pool;
        PhonicController_Shapes::ShapePhonicClips = pool;
        engine.AddScreen("Twin", [this](SceneObject& root) {
            AddSoundPlayers(root);
            SceneObject& picture = root.AddChild("Holder").AddChild("Picture");
            picture.SetLocalPosition({2, 1, 0});
            picture.AddComponent<Image>().sprite = assets.AddSprite("phonics/apple");
            picture.AddComponent<Button>();
            picture.AddComponent<Component>();
            picture.AddComponent<Animations>();
            // The tap is bound by type name and method name, so both twins need a method called
            // PhonicAnimation.
            Bind(picture, picture, Component::TypeName(), "PhonicAnimation");
        });
        engine.LoadScreen("Twin");
    }
};

// What the child sees and hears of the picture, frame by frame, from a tap until well after it.
template <class Component>
std::vector<std::string> AnswerToATap(std::uint64_t seed, std::string& motion) {
    TwinScreen<Component> s(seed);
    s.RunTo(10);
    s.Press("Holder/Picture");
    const SceneObject& picture = s.Object("Holder/Picture");
    motion = MotionOf(s.engine, picture, *picture.template GetComponent<Animations>());
    std::vector<std::string> frames;
    // The tap lands on frame 11, so the loop records frames 11 to 250, four seconds in all. The
    // step comes after the recording, which makes the first line the tap's own frame.
    for (long frame = s.host.Frame(); frame < 11 + 240; s.host.Step(s.engine), ++frame) {
        std::ostringstream line;
        const Vec3 p = picture.Position(), k = picture.LocalScale();
        const Quat q = picture.Rotation();
        // The stream writes six significant digits by default, so smaller differences between the
        // twins go unnoticed.
        line << frame << " pos " << p.x << "," << p.y << "," << p.z << " scale " << k.x << "," << k.y << "," << k.z
             << " rot " << q.x << "," << q.y << "," << q.z << "," << q.w << " button "
             << picture.template GetComponent<Button>()->enabled;
        // The events pile up from the start of the screen, hence the filter by frame.
        for (const auto& e : s.host.EventsOf("sound"))
            if (e.frame == frame) line << " sound " << e.id;
        frames.push_back(line.str());
    }
    return frames;
}

TEST(ShapePhonicPicture, TheColourTwinAnswersTheSameTapWithTheSameSoundsMotionsAndTimings) {
    std::map<std::string, int> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string colourMotion, shapeMotion;
        // Both runs get the same seed and so the same random draws. The first screen is gone
        // before the second is built.
        const auto colours = AnswerToATap<PhonicController_Colors>(seed, colourMotion);
        const auto shapes = AnswerToATap<PhonicController_Shapes>(seed, shapeMotion);
        EXPECT_EQ(colourMotion, shapeMotion);
        ++seen[shapeMotion];
        ASSERT_EQ(colours.size(), shapes.size());
        // Stops at the first frame that differs, as later ones would probably differ too.
        for (size_t i = 0; i < shapes.size(); ++i) ASSERT_EQ(colours[i], shapes[i]);
        // Guards against twins that agree only because both are silent: the tap's frame must start
        // both apple clips, in pool order, with nothing between them.
        EXPECT_NE(shapes.front().find("sound words/apple sound words2/apple"), std::string::npos) << shapes.front();
    }
    // Without this, the twins might have been compared on some of the motions only.
    EXPECT_EQ(seen.size(), 3u) << "the wave and both shakes";
}

}  // namespace
}  // namespace sprout::test
