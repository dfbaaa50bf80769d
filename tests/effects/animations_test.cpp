// The motion effects frame by frame at 60 frames a second: their timing, their stops and the rest
// values they share.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "effects/Animations.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {
namespace {

// A picture with the component; frame 0 has run, so the clock is 0 and starts happen between frames.
struct AnimationsTest : ::testing::Test {
    AnimationsTest() { host.Step(engine); }
    void Frames(int n) { host.Steps(engine, n); }
    size_t Effects() { return engine.RunningSequences(); }
    bool Shaking() { return engine.Tweens().IsRunning(picture, TweenKind::ShakePosition); }

    HeadlessHost host{60};
    Engine engine{host};
    SceneObject& picture = engine.CreateObject("picture");
    Animations& animations = picture.AddComponent<Animations>();
};

// The reported tilt about the view axis, in degrees in [0, 360).
float Reported(const SceneObject& o) { return ToEuler(o.Rotation()).z; }
// The same as a signed tilt in (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

TEST(AnimationsRegistration, LayoutsAndDelayedCallsFindEveryNameWithItsArgument) {
    const TypeInfo* type = TypeRegistry::Global().Find("Animations");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"halt", "wave", "Initialpos", "InitialScale", "ZoomScale", "ZoomFactor", "angle", "speed"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* operation : {"StartJumpAnimation", "StartZoomInZoomOut", "StartZoomOutZoomIn", "StartWaveAnimation",
                                  "StartShakeAnimation", "StartZoomOutShakeZoomIn", "StartOneJump", "StopAnimate"}) {
        ASSERT_NE(type->FindOperation(operation), nullptr) << operation;
        EXPECT_EQ(type->FindOperation(operation)->arg, ArgKind::None) << operation;
    }
    ASSERT_NE(type->FindOperation("StartScaleInYAnimation"), nullptr);
    EXPECT_EQ(type->FindOperation("StartScaleInYAnimation")->arg, ArgKind::Object);
}

TEST_F(AnimationsTest, StopsComeFromTheFrameLoopAndNoneCancelsAnother) {
    EXPECT_TRUE(animations.halt);
    animations.StartShakeAnimation();
    EXPECT_FALSE(animations.halt);
    EXPECT_TRUE(animations.wave);
    animations.StopAfterTime(0);
    EXPECT_FALSE(animations.halt) << "not within the call, even with 0";
    EXPECT_TRUE(animations.wave);
    Frames(1);
    EXPECT_TRUE(animations.halt);
    EXPECT_FALSE(animations.wave);

    // A pending stop also ends what was started after an earlier stop.
    animations.StartShakeAnimation();
    animations.StopAfterTime(1);
    animations.StopAfterTime(0.5f);
    host.RunFor(engine, 0.5);
    EXPECT_TRUE(animations.halt);
    animations.StartShakeAnimation();
    EXPECT_FALSE(animations.halt);
    host.RunFor(engine, 0.5);
    EXPECT_TRUE(animations.halt);
}

TEST_F(AnimationsTest, WaveTiltsByTheFrameClockFromTheStartOperationOn) {
    Frames(20);
    auto expected = [this] {
        // The lopsided swing: 2·atan((1 − 2u)·tan 10°), u = (sin(4.5 t) + 1) / 2.42.
        double u = (std::sin(engine.Clock() * 4.5) + 1) / 2.42;
        return 2 * std::atan((1 - 2 * u) * std::tan(10 * M_PI / 180)) * 180 / M_PI;
    };
    ASSERT_GT(std::fabs(expected()), 5) << "a clock at which upright would be wrong";
    animations.StartWaveAnimation();
    EXPECT_NEAR(Signed(Reported(picture)), expected(), 1e-3) << "tilted within the start operation";
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        float tilt = Signed(Reported(picture));
        EXPECT_NEAR(tilt, expected(), 1e-3) << "frame " << host.Frame();
        lowest = std::fmin(lowest, tilt);
        highest = std::fmax(highest, tilt);
    }
    EXPECT_NEAR(highest, 20, 0.1);
    EXPECT_NEAR(lowest, -13.13, 0.1);
}

// The rocking stops with a turn by the negated reported angle: from 350 that is almost a full
// circle the negative way, from 10 a small turn back.
TEST_F(AnimationsTest, AStoppedWaveTurnsBackByItsReportedAngleAndEndsUpright) {
    for (float target : {-10.0f, 10.0f}) {
        SCOPED_TRACE(target);
        picture.SetRotation(Identity());
        animations.StartWaveAnimation();
        do Frames(1);
        while (std::fabs(Signed(Reported(picture)) - target) > 1.5f && host.Frame() < 1000);
        ASSERT_LT(host.Frame(), 1000);
        float reported = Reported(picture);
        animations.StopAfterTime(0);
        Frames(1);  // the stop runs; the wave sees it at this frame's end and requests the turn
        ASSERT_TRUE(engine.Tweens().IsRunning(picture, TweenKind::AddRotation));
        float turned = 0, previous = reported;
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            turned += Signed(std::fmod(Reported(picture) - previous + 360, 360.0f));
            previous = Reported(picture);
            if (frame == 11) {
                EXPECT_EQ(Effects(), 0u) << "the effect ends 0.2 s after its stop";
            }
        }
        EXPECT_NEAR(turned, -reported, 0.01);
        EXPECT_FALSE(engine.Tweens().IsRunning(picture, TweenKind::AddRotation));
        EXPECT_NEAR(Signed(Reported(picture)), 0, 1e-3);
    }
}

TEST_F(AnimationsTest, AHopStoppedMidwayFinishesThenSnapsAndEndsLater) {
    picture.SetPosition({1, 2, 0});
    Vec3 rest = picture.Position();
    animations.StartOneJump();
    Frames(1);  // the way up is requested a frame after the start
    animations.StopAfterTime(0);
    float highest = 0;
    long ended = -1;
    while (ended < 0 && host.Frame() < 120) {
        Frames(1);
        highest = std::fmax(highest, picture.Position().y);
        if (Effects() == 0) ended = host.Frame();
    }
    EXPECT_GT(highest, 2.3f) << "the hop went on after the stop";
    EXPECT_EQ(picture.Position(), rest);
    // Way up at frame 1, way back at 7, check at 31 (0.4 s later), end 0.2 s after that.
    EXPECT_EQ(ended, 43);
}

TEST_F(AnimationsTest, ASecondHopMidwayRecordsADisplacedRestPointAndTheStopSnapsThere) {
    picture.SetPosition({1, 2, 0});
    animations.StartOneJump();
    Frames(12);  // 0.2 s: the picture is still coming down
    float midHop = picture.Position().y;
    ASSERT_GT(midHop, 2.01f);
    animations.StartOneJump();
    EXPECT_EQ(animations.Initialpos.y, midHop);
    Frames(1);
    animations.StopAfterTime(0);
    host.RunFor(engine, 1.5);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_EQ(picture.Position().y, midHop);
}

TEST_F(AnimationsTest, AShakeStoppedAfterOneSecondPlaysASecondFullShake) {
    picture.SetPosition({1, 2, 0});
    Vec3 rest = picture.Position();
    animations.StartShakeAnimation();
    animations.StopAfterTime(1);
    // Frames from the start: the first shake runs to 0.7 s, the requests at 0.2, 0.4 and 0.6 s are
    // dropped; the one at 0.8 s starts a second shake that plays to 1.5 s; the check at 1.2 s sees
    // the stop and the effect ends at 1.4 s.
    struct Expect {
        long frame;
        bool shaking;
        size_t effects;
    } timeline[] = {{41, true, 1}, {42, false, 1}, {47, false, 1}, {48, true, 1},
                    {83, true, 1}, {84, true, 0},  {89, true, 0},  {90, false, 0}};
    for (auto e : timeline) {
        Frames(static_cast<int>(e.frame - host.Frame()));
        EXPECT_EQ(Shaking(), e.shaking) << "frame " << e.frame;
        EXPECT_EQ(Effects(), e.effects) << "frame " << e.frame;
    }
    EXPECT_EQ(picture.Position(), rest) << "the last shake died away where it began";
}

TEST_F(AnimationsTest, AStartWithinTheStopsDelayKeepsBothShakesRunning) {
    animations.StartShakeAnimation();
    animations.StopAfterTime(0);
    Frames(1);
    ASSERT_TRUE(animations.halt);
    animations.StartShakeAnimation();
    Frames(30);
    EXPECT_EQ(Effects(), 2u) << "the first shake's check came after the new start";
    animations.StopAfterTime(0);
    host.RunFor(engine, 0.45);
    EXPECT_EQ(Effects(), 0u);
}

TEST_F(AnimationsTest, TheStretchOfAnotherObjectLoopsOnAfterTheStop) {
    SceneObject& bar = engine.CreateObject("bar");
    bar.SetLocalScale({1, 1, 2});
    // As a button bound in a layout calls it.
    animations.Type().FindOperation("StartScaleInYAnimation")->invoke(animations, {bar.Ref(), 0});
    EXPECT_EQ(bar.LocalScale(), (Vec3{1, 1.3f, 2})) << "width and height only";
    animations.StopAfterTime(0);
    host.RunFor(engine, 2);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_TRUE(engine.Tweens().IsRunning(bar, TweenKind::Scale));
    float lowest = 2, highest = 0;
    for (int frame = 0; frame < 6; ++frame) {  // one 0.1-s pass
        Frames(1);
        lowest = std::fmin(lowest, bar.LocalScale().y);
        highest = std::fmax(highest, bar.LocalScale().y);
        EXPECT_EQ(bar.LocalScale().z, 2);
    }
    EXPECT_GE(lowest, 1);
    EXPECT_LT(lowest, 1.1f);
    EXPECT_GT(highest, 1.25f) << "the stretch starts again from its full height every pass";
}

// Each zoom effect stopped after its first pass or after its second, on a picture at scale 2.
TEST_F(AnimationsTest, ZoomEffectsLeaveThePictureWhereTheirLastTweenGoes) {
    struct Case {
        const char* what;
        void (Animations::*start)();
        float stopAfter;
        double endsAt;  // seconds from the start
        float scale;
    } cases[] = {
        {"ZoomInZoomOut, one pass", &Animations::StartZoomInZoomOut, 0.3f, 0.5, 1},
        {"ZoomInZoomOut, two passes", &Animations::StartZoomInZoomOut, 0.6f, 1.0, 2},
        {"ZoomOutZoomIn, one pass", &Animations::StartZoomOutZoomIn, 0.3f, 0.7, 2.36f},
        {"ZoomOutZoomIn, two passes: back to the recorded scale", &Animations::StartZoomOutZoomIn, 0.6f, 1.2, 2},
        {"ZoomOutShakeZoomIn stopped after its check: a whole cycle more, then unit scale",
         &Animations::StartZoomOutShakeZoomIn, 0.05f, 2.0, 1},
    };
    for (const auto& c : cases) {
        HeadlessHost host(60);
        Engine engine(host);
        host.Step(engine);
        SceneObject& o = engine.CreateObject("o");
        o.SetLocalScale({2, 2, 2});
        Animations& a = o.AddComponent<Animations>();
        (a.*c.start)();
        a.StopAfterTime(c.stopAfter);
        double endedAt = -1;
        while (host.Frame() < 60 * 7) {
            host.Step(engine);
            if (endedAt < 0 && engine.RunningSequences() == 0) endedAt = engine.Clock();
        }
        EXPECT_NEAR(endedAt, c.endsAt, 0.5 / 60) << c.what;
        EXPECT_NEAR(o.LocalScale().x, c.scale, 1e-5) << c.what;
        EXPECT_EQ(o.LocalScale().x, o.LocalScale().z) << c.what;
        EXPECT_EQ(engine.Tweens().Running(), 0u) << c.what;
    }
}

TEST_F(AnimationsTest, JumpSquashesAndBobsFromItsFirstStepAndRestoresNothing) {
    picture.SetPosition({1, 2, 0});
    animations.StartJumpAnimation();
    const float lift = std::sqrt(2.0f) / 20;
    EXPECT_NEAR(picture.LocalScale().x, 1 + lift, 1e-6);
    EXPECT_NEAR(picture.LocalScale().y, 1 + lift, 1e-6);
    EXPECT_EQ(picture.LocalScale().z, 1);
    EXPECT_NEAR(picture.Position().y, 2 - 0.3f, 1e-6) << "the bob follows the clock, 0 here";
    Frames(6);  // the next step, 0.1 s on
    EXPECT_NEAR(picture.Position().y, 2 + 0.6f * std::fabs(std::sin(0.4f)) - 0.3f, 1e-5);
    EXPECT_NEAR(picture.LocalScale().x, 1 + std::fabs(std::cos(-0.4f + kPi / 4)) / 10, 1e-5);
    animations.StopAfterTime(0);
    Frames(12);
    Vec3 last = picture.Position();
    EXPECT_EQ(Effects(), 0u);
    Frames(30);
    EXPECT_EQ(picture.Position(), last);
    EXPECT_NE(last.y, 2);
}

}  // namespace
}  // namespace sprout
