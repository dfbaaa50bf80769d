// Tweens frame by frame on the headless host: ease curves, the conflict rule, shakes, speeds, loops,
// stopping and the frame clock a tween starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {

// Readable vectors in failure messages (found by argument-dependent lookup, so outside the unnamed
// namespace; static keeps it to this file).
[[maybe_unused]] static void PrintTo(const Vec3& v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

namespace {

TEST(Ease, CurvesAtChosenPoints) {
    // The OutExpo values follow 1 - 2^(-10p): 0.1 gives 1 - 1/2 = 0.5 and 0.5 gives 1 - 1/32 =
    // 0.96875. Spring runs past its end on the way, to about 1.084 at 0.58, so callers can't take
    // results to lie within 0 and 1.
    struct Case {
        Ease ease;
        float p, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutExpo, 0.1f, 0.5f},         {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::OutExpo, 0.9f, 0.998046875f},
        {Ease::InBounce, 0.1f, 0.011875f},   {Ease::InBounce, 0.25f, 0.02734375f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBounce, 0.75f, 0.52734375f}, {Ease::InBounce, 0.9f, 0.924375f},
        {Ease::Spring, 0.1f, 0.3128766f},    {Ease::Spring, 0.25f, 0.6633367f},   {Ease::Spring, 0.5f, 1.0510158f},
        {Ease::Spring, 0.58f, 1.0842135f},   {Ease::Spring, 0.75f, 0.9863451f},   {Ease::Spring, 0.9f, 1.0042181f},
    };
    for (auto c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.p), c.expected, 2e-6f) << static_cast<int>(c.ease) << " at " << c.p;
    for (Ease ease : {Ease::Linear, Ease::OutExpo, Ease::InBounce, Ease::Spring}) {
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        // The OutExpo formula alone would stop at 1 - 1/1024 here, so the end has to be handled
        // apart from the curve.
        EXPECT_EQ(Evaluate(ease, 1), 1.0f) << "every curve reaches its end value exactly";
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "progress is clamped";
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
}

// One engine at 60 frames a second with a top-level object "a"; requests go to its tweener.
struct TweenTest : ::testing::Test {
    TweenRequest On(SceneObject& target) { return TweenRequest(engine.Tweens(), target); }
    void Frames(int n) { host.Steps(engine, n); }

    // Members are built in the order they are declared: the engine needs the host, and the object
    // needs the engine. Reordering these lines would use a member before it exists.
    HeadlessHost host{60};
    Engine engine{host};
    SceneObject& a = engine.CreateObject("a");
};

// The angle is reported from 0 up to 360, so a tilt of -10 degrees reads as 350. Tests near
// upright have to allow for that jump.
float TiltDegrees(Quat q) { return ToEuler(q).z; }

// What a frame shows of an object, for comparing whole timelines.
struct Pose {
    Vec3 position, scale;
    Quat rotation;
    friend bool operator==(const Pose&, const Pose&) = default;
};

// The first frame at which two timelines differ, or -1 when they are the same.
int FirstDifference(const std::vector<Pose>& a, const std::vector<Pose>& b) {
    // Only the part both timelines share is compared here. If that part is equal but the lengths
    // are not, the shorter length is returned: 90 poses against 91 give 90.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (!(a[i] == b[i])) return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

using Describe = std::function<void(TweenRequest&)>;

// The poses of an object over 90 frames: `first` requested before frame 0, `second` (if any) after
// frame 11, with one more pose right after that request.
std::vector<Pose> PosesOver90Frames(const Describe& first, const Describe* second) {
    // Each call builds a new host and engine, so two calls start from the same state. The shake
    // cases rely on this, since their timelines can match only if both runs shake alike.
    HeadlessHost host(60);
    Engine engine(host);
    SceneObject& o = engine.CreateObject("o");
    o.SetLocalScale({1, 1, 1});
    TweenRequest request(engine.Tweens(), o);
    first(request);
    request.Start();
    std::vector<Pose> poses;
    for (int frame = 0; frame < 90; ++frame) {
        host.Step(engine);
        poses.push_back({o.Position(), o.LocalScale(), o.Rotation()});
        // The clock is at 11/60 s here, about 0.18, so the first tween is still running: those
        // that end by themselves last at least 0.5 s. The extra pose below lands at index 12 and
        // makes this timeline 91 poses long.
        if (frame == 11 && second) {
            TweenRequest again(engine.Tweens(), o);
            (*second)(again);
            again.Start();
            poses.push_back({o.Position(), o.LocalScale(), o.Rotation()});
        }
    }
    return poses;
}

TEST(TweenConflict, IdenticalRequestsAreDroppedDifferingOnesReplace) {
    // ScaleFrom names the start of the tween; its end is the scale the object has at rest, or the
    // one a running scale tween is heading for.
    Describe popIn = [](TweenRequest& r) { r.ScaleFrom({0, 0, 0}).Over(0.5f).WithEase(Ease::Spring); };
    Describe stretch = [](TweenRequest& r) {
        r.ScaleFrom({1.0f, 1.3f, 0}).OnlyAxes(kAxisX | kAxisY).AtSpeed(3).WithEase(Ease::InBounce).Looping(LoopMode::Loop);
    };
    struct Case {
        const char* what;
        Describe first, second;
        // True when the second request must leave the first tween running as if it had not been
        // made.
        bool dropped;
    } cases[] = {
        {"the same move", [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f); },
         [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f); }, true},
        {"a move to elsewhere", [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f); },
         [](TweenRequest& r) { r.MoveTo({1, 0.5f, 0}).Over(0.5f); }, false},
        {"a move of another duration", [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f); },
         [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.6f); }, false},
        {"a move with another ease", [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f); },
         [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f).WithEase(Ease::Linear); }, false},
        {"a move that loops", [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f); },
         [](TweenRequest& r) { r.MoveTo({1, 0, 0}).Over(0.5f).Looping(LoopMode::PingPong); }, false},
        {"a pop-in during the same pop-in", popIn, popIn, true},
        {"a pop-in against a scale-to of its end value, same duration and ease",
         [](TweenRequest& r) { r.ScaleTo({1, 1, 1}).Over(0.5f).WithEase(Ease::Spring); }, popIn, true},
        {"a pop-in against a scale-to of its end value over another duration",
         [](TweenRequest& r) { r.ScaleTo({1, 1, 1}); }, popIn, false},
        {"a pop-in during a scale-to elsewhere, same duration and ease: it would return to where that goes",
         [](TweenRequest& r) { r.ScaleTo({2, 2, 2}).Over(0.5f).WithEase(Ease::Spring); }, popIn, true},
        {"the same looping stretch", stretch, stretch, true},
        {"the same shake", [](TweenRequest& r) { r.ShakePosition({0.1f, 0.1f, 0}).Over(0.7f); },
         [](TweenRequest& r) { r.ShakePosition({0.1f, 0.1f, 0}).Over(0.7f); }, true},
        {"a stronger shake", [](TweenRequest& r) { r.ShakePosition({0.1f, 0.1f, 0}).Over(0.7f); },
         [](TweenRequest& r) { r.ShakePosition({0.2f, 0.1f, 0}).Over(0.7f); }, false},
        {"the same turn", [](TweenRequest& r) { r.RotateBy({0, 0, 90}); }, [](TweenRequest& r) { r.RotateBy({0, 0, 90}); },
         true},
        {"a turn on another axis only", [](TweenRequest& r) { r.RotateBy({0, 0, 90}); },
         [](TweenRequest& r) { r.RotateBy({0, 0, 90}).OnlyAxes(kAxisX); }, false},
    };
    for (const auto& c : cases) {
        std::vector<Pose> alone = PosesOver90Frames(c.first, nullptr);
        std::vector<Pose> both = PosesOver90Frames(c.first, &c.second);
        // Index 11 is the pose after frame 11 and index 12 the one taken right after the second
        // request, with no frame in between.
        bool unchangedAtOnce = both[11] == both[12];
        // Without the extra pose, index and frame number agree again, so the timeline can be
        // compared with the one that ran alone.
        both.erase(both.begin() + 12);
        if (c.dropped) {
            EXPECT_TRUE(unchangedAtOnce) << c.what << ": a dropped request changes nothing, even at once";
            EXPECT_EQ(FirstDifference(both, alone), -1) << c.what;
        } else {
            // The runs must agree up to frame 11, before the second request exists, and differ at
            // some frame after it. A result of -1, for no difference at all, fails here too.
            EXPECT_GE(FirstDifference(both, alone), 12) << c.what;
        }
    }
}

TEST_F(TweenTest, AReplacingPopInSetsTheScaleAtOnceAndGrowsToTheRestingScale) {
    // The starting scale differs from the target of the first tween, so the check at the end can
    // tell the resting scale from the one the object began with.
    a.SetLocalScale({0.5f, 0.5f, 0.5f});
    On(a).ScaleTo({1, 1, 1}).Over(1).Start();
    Frames(10);
    On(a).ScaleFrom({0, 0, 0}).Over(0.5f).WithEase(Ease::Spring).Start();
    // No frame has passed since the request: Start itself sets the first value, so the object is
    // not seen at its old scale.
    EXPECT_EQ(a.LocalScale(), (Vec3{0, 0, 0}));
    host.RunFor(engine, 0.5);
    EXPECT_EQ(a.LocalScale(), (Vec3{1, 1, 1})) << "to the scale the interrupted tween was taking it to";
    EXPECT_FALSE(engine.Tweens().IsRunning(a, TweenKind::Scale));
}

TEST_F(TweenTest, KindsRunSideBySide) {
    On(a).ShakeScale({0.2f, 0.2f, 0}).Over(0.5f).Start();
    On(a).MoveTo({2, 0, 0}).Over(0.5f).Start();
    On(a).ScaleTo({3, 3, 3}).Over(0.5f).Start();
    On(a).RotateBy({0, 0, 90}).Over(0.5f).Start();
    Frames(5);
    // The scale tween moves all three axes alike and the shake has no amount on z, so a difference
    // between x and z can come only from the shake.
    EXPECT_NE(a.LocalScale().x, a.LocalScale().z) << "the shake offsets what the scale tween sets";
    for (TweenKind kind : {TweenKind::Move, TweenKind::Scale, TweenKind::AddRotation, TweenKind::ShakeScale})
        EXPECT_TRUE(engine.Tweens().IsRunning(a, kind)) << static_cast<int>(kind);
    // Four tweens run on one object because a request conflicts only with one of its own kind.
    EXPECT_EQ(engine.Tweens().Running(), 4u);
    host.RunFor(engine, 0.5);
    EXPECT_EQ(engine.Tweens().Running(), 0u);
    EXPECT_EQ(a.Position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(a.LocalScale(), (Vec3{3, 3, 3})) << "the scale shake dies away onto the scale tween's end";
    EXPECT_NEAR(TiltDegrees(a.Rotation()), 90, 1e-3);
}

TEST_F(TweenTest, AShakeStaysWithinItsShrinkingBoundsAndEndsWhereItBegan) {
    a.SetPosition({1, 2, 3});
    On(a).ShakePosition({0.1f, 0.1f, 0}).Over(0.7f).Start();
    int moved = 0;
    // 0.7 s at 60 frames a second is 42 frames, and frame 0 is at clock 0, so the loop includes
    // frame 42, where the shake ends.
    for (int frame = 0; frame <= 42; ++frame) {
        host.Step(engine);
        Vec3 offset = a.Position() - Vec3{1, 2, 3};
        // The bound shrinks evenly to zero: at 0.35 s it is 0.05. The small addition allows for
        // rounding, and on the last frame it is all that is left.
        float bound = 0.1f * (1 - static_cast<float>(engine.Clock()) / 0.7f) + 1e-6f;
        EXPECT_LE(std::fabs(offset.x), bound) << "frame " << frame;
        EXPECT_LE(std::fabs(offset.y), bound) << "frame " << frame;
        EXPECT_EQ(offset.z, 0) << "an axis without amount stays";
        moved += offset.x != 0;
    }
    // A shake that never moved would pass each bound above, so most frames must show an offset.
    EXPECT_GT(moved, 30);
    EXPECT_EQ(a.Position(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(engine.Tweens().IsRunning(a, TweenKind::ShakePosition));
}

TEST_F(TweenTest, ARotationShakeEndsAtItsStartingRotation) {
    a.SetRotation(AngleAxis(30, {0, 0, 1}));
    // Read back after setting, so the last check compares with the rotation as the object holds
    // it.
    Quat tilted = a.Rotation();
    On(a).ShakeRotation({0, 0, -2}).Over(0.5f).Start();
    Frames(10);
    EXPECT_NE(a.Rotation(), tilted);
    // The offset may be up to 2 degrees either way, whatever the sign of the requested amount.
    EXPECT_NEAR(TiltDegrees(a.Rotation()), 30, 2);
    host.RunFor(engine, 0.5);
    EXPECT_EQ(a.Rotation(), tilted);
}

// Requests that meet a running shake start from its rest, not from its passing offset.
TEST_F(TweenTest, ShakesLeaveNoOffsetBehindWhenOtherRequestsMeetThem) {
    SceneObject& b = engine.CreateObject("b");
    SceneObject& c = engine.CreateObject("c");
    On(a).ShakeScale({0.3f, 0.3f, 0.3f}).Over(1).Start();
    On(b).ShakePosition({0.1f, 0.1f, 0}).Over(0.5f).Start();
    On(c).ShakeRotation({0, 0, 5}).Over(0.5f).Start();
    Frames(5);
    // The shake must have moved the scale by now; otherwise the requests below would meet no
    // offset and the test would show nothing.
    ASSERT_NE(a.LocalScale(), (Vec3{1, 1, 1}));
    On(a).ScaleFrom({0, 0, 0}).Over(0.5f).WithEase(Ease::Spring).Start();
    // This replaces a running shake of the same kind. If it took the current position as its rest,
    // the passing offset would stay for good.
    On(b).ShakePosition({0.2f, 0.2f, 0}).Over(0.5f).Start();
    On(c).RotateBy({0, 0, 90}).Over(0.5f).Start();
    // The last frame run is number 64, at about 1.07 s, past the end of the longest tween, the
    // scale shake of 1 s.
    Frames(60);
    EXPECT_EQ(engine.Tweens().Running(), 0u);
    EXPECT_EQ(a.LocalScale(), (Vec3{1, 1, 1})) << "the pop-in returns to the scale at rest";
    EXPECT_EQ(b.Position(), (Vec3{0, 0, 0})) << "the stronger shake replaced the first about the same rest";
    EXPECT_NEAR(TiltDegrees(c.Rotation()), 90, 1e-3) << "the turn starts from the rotation at rest";
}

TEST_F(TweenTest, ASpeedSetsTheDurationFromTheDistance) {
    // Only x and y count towards the distance: from (1, 1.3) to (1, 1) is 0.3, which at speed 3
    // takes 0.1 s. The 0 given for z is ignored.
    On(a).ScaleFrom({1.0f, 1.3f, 0}).OnlyAxes(kAxisX | kAxisY).AtSpeed(3).WithEase(Ease::InBounce).Start();
    EXPECT_EQ(a.LocalScale(), (Vec3{1, 1.3f, 1})) << "the depth is not named and keeps its value";
    Frames(6);  // clock 5/60: 0.1 s not yet passed
    EXPECT_TRUE(engine.Tweens().IsRunning(a, TweenKind::Scale));
    Frames(1);  // clock 0.1
    EXPECT_FALSE(engine.Tweens().IsRunning(a, TweenKind::Scale));
    EXPECT_EQ(a.LocalScale(), (Vec3{1, 1, 1}));

    On(a).MoveTo({0, 2, 0}).AtSpeed(4).WithEase(Ease::Linear).Start();  // 0.5 s
    // 15 frames are 0.25 s, half the duration, so the linear move is halfway to 2.
    Frames(15);
    EXPECT_NEAR(a.Position().y, 1, 1e-5);
    Frames(15);
    EXPECT_EQ(a.Position(), (Vec3{0, 2, 0}));
    EXPECT_FALSE(engine.Tweens().IsRunning(a, TweenKind::Move));
}

TEST_F(TweenTest, LoopRestartsAndPingPongGoesBackAndForth) {
    SceneObject& b = engine.CreateObject("b");
    On(a).MoveTo({1, 0, 0}).Over(0.5f).WithEase(Ease::Linear).Looping(LoopMode::Loop).Start();
    On(b).MoveTo({1, 0, 0}).Over(0.5f).WithEase(Ease::Linear).Looping(LoopMode::PingPong).Start();
    // Frame 606 is at 10.1 s. The loop has then made 20 rounds of 0.5 s and is 0.1 s into the
    // next, at 0.2; the ping-pong takes 1 s there and back and is also 0.1 s into a round.
    struct Sample {
        int frame;
        float loop, pingPong;
    } samples[] = {{15, 0.5f, 0.5f}, {30, 0, 1}, {45, 0.5f, 0.5f}, {60, 0, 0}, {75, 0.5f, 0.5f}, {606, 0.2f, 0.2f}};
    // The first step is frame 0, so counting starts one before it: reaching frame 15 takes 16
    // steps.
    int frame = -1;
    for (auto s : samples) {
        Frames(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(a.Position().x, s.loop, 1e-4) << "frame " << s.frame;
        EXPECT_NEAR(b.Position().x, s.pingPong, 1e-4) << "frame " << s.frame;
    }
    EXPECT_EQ(engine.Tweens().Running(), 2u) << "loops never end by themselves";
}

TEST_F(TweenTest, StoppingMidwayLeavesThePropertiesWhereTheyAre) {
    On(a).MoveTo({1, 0, 0}).Over(1).Start();
    On(a).ScaleTo({2, 2, 2}).Over(1).Start();
    Frames(20);
    Vec3 position = a.Position(), scale = a.LocalScale();
    // Stopping by object ends both its move and its scale. The frames run afterwards would show
    // either of them still at work.
    engine.Tweens().Stop(a);
    EXPECT_EQ(engine.Tweens().Running(), 0u);
    Frames(60);
    EXPECT_EQ(a.Position(), position);
    EXPECT_EQ(a.LocalScale(), scale);
    // The clock stood at 19/60 s, where an even pace would have reached about 0.32. Being past 0.5
    // means the default ease starts fast, and being below 1 that the move was cut short.
    EXPECT_GT(position.x, 0.5f);
    EXPECT_LT(position.x, 1);
}

TEST_F(TweenTest, ATweenEndsWithItsObject) {
    On(a).MoveTo({1, 0, 0}).Over(1).Start();
    engine.Destroy(a);
    Frames(1);
    EXPECT_EQ(engine.Tweens().Running(), 0u);

    // A tweener that is never told about the destruction ends the tween on its next advance.
    Random random;
    Tweener other(random);
    SceneObject& b = engine.CreateObject("b");
    TweenRequest(other, b).MoveTo({1, 0, 0}).Start();
    engine.Destroy(b);
    Frames(1);
    // This tweener does not belong to the engine, so the frame above did not advance it and the
    // test has to do so by hand.
    other.Advance(engine.Clock());
    EXPECT_EQ(other.Running(), 0u);
    // Dropping the tween of a destroyed object must not keep the tweener from taking new requests.
    TweenRequest(other, engine.CreateObject("c")).MoveTo({1, 0, 0}).Start();
    EXPECT_EQ(other.Running(), 1u);
}

TEST_F(TweenTest, ATweenStartsFromTheClockOfTheFrameThatRequestsIt) {
    Frames(10);
    engine.QueueInput([this] { On(a).MoveTo({1, 0, 0}).WithEase(Ease::Linear).Start(); });
    Frames(1);  // the request runs in frame 10's input step; the tween advances later in that frame
    // Counting from the clock of the frame before would already have moved the object by 1/60.
    EXPECT_EQ(a.Position().x, 0);
    Frames(30);
    // The request names no duration; half the way after 30 frames shows that the default is 1 s.
    EXPECT_NEAR(a.Position().x, 0.5f, 1e-5);
}

TEST_F(TweenTest, AFinishedTweenSetsTheExactEndValue) {
    On(a).MoveTo({0.3f, 0.7f, 0.1f}).Over(0.25f).Start();
    On(a).ScaleFrom({0, 0, 0}).Over(0.5f).WithEase(Ease::Spring).Start();
    // 31 steps run frames 0 to 30, and frame 30 is at 0.5 s, just when the longer tween is due to
    // end.
    Frames(31);
    EXPECT_EQ(engine.Tweens().Running(), 0u);
    EXPECT_EQ(a.Position(), (Vec3{0.3f, 0.7f, 0.1f}));
    EXPECT_EQ(a.LocalScale(), (Vec3{1, 1, 1}));
}

// The way a rocking picture is put back upright: a turn by its own negated reported angle.
TEST_F(TweenTest, AnAddRotationOfMinus350TurnsAlmostAFullTurnBackwards) {
    a.SetRotation(AngleAxis(-10, {0, 0, 1}));
    ASSERT_NEAR(TiltDegrees(a.Rotation()), 350, 1e-3);
    // As a rotation, -350 degrees is the same as +10. The tween has to follow the angle it was
    // given, since blending the two end rotations by the shorter way would turn 10 degrees
    // forwards.
    On(a).RotateBy({0, 0, -350}).Over(1.5f).WithEase(Ease::Linear).Start();
    float previous = 350;
    for (int frame = 0; frame < 90; ++frame) {
        host.Step(engine);
        float tilt = TiltDegrees(a.Rotation());
        // At 0.5 s a third of the turn is done, leaving about 233.3 degrees. The last frame of the
        // loop is at 89/60 s with nearly 4 degrees left, so the tilt never wraps past zero inside
        // it.
        float expected = 350 - 350 * static_cast<float>(engine.Clock()) / 1.5f;
        EXPECT_NEAR(tilt, expected, 1e-2) << "frame " << frame;
        EXPECT_LE(tilt, previous) << "always the negative way";
        previous = tilt;
    }
    // This is frame 90, at exactly 1.5 s, where the tween ends.
    host.Step(engine);
    EXPECT_FALSE(engine.Tweens().IsRunning(a, TweenKind::AddRotation));
    float upright = TiltDegrees(a.Rotation());
    // Rounding may leave the picture a hair to either side of upright, reported near 0 or near
    // 360; the smaller of the two distances covers both.
    EXPECT_NEAR(std::fmin(upright, 360 - upright), 0, 1e-3);
}

}  // namespace
}  // namespace sprout
