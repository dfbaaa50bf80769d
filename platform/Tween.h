#pragma once
// Tween requests: a fluent description of how a scene object's position, scale or rotation moves
// over time, handed to the engine's tweener by Start().
//
//   Tween(letter).ScaleFrom({0, 0, 0}).Over(0.5f).WithEase(Ease::Spring).Start();
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/ObjectRef.h"

namespace sprout {

class Random;
class SceneObject;

// Ease curves: map linear progress in [0, 1] to eased progress.
enum class Ease { OutExpo, Linear, InBounce, Spring };
// Evaluates an ease curve at linear progress p (clamped to [0, 1]).
float Evaluate(Ease ease, float p);

enum class LoopMode { None, Loop, PingPong };

// The six kinds of tween; an object runs at most one tween of each kind.
enum class TweenKind { Move, Scale, AddRotation, ShakePosition, ShakeScale, ShakeRotation };

// Axes a request names; the others keep their value.
enum Axes : std::uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7 };

// A complete request, as the tweener receives it.
struct TweenSpec {
    enum class Mode { From, To, Add, Shake };
    ObjectRef target;
    TweenKind kind = TweenKind::Move;
    Mode mode = Mode::To;
    Vec3 amount{};
    std::uint8_t axes = kAllAxes;
    float duration = 1.0f;
    float speed = 0;  // when positive, the duration is the distance divided by the speed
    Ease ease = Ease::OutExpo;
    LoopMode loop = LoopMode::None;
};

class Tweener;

// The fluent request; nothing happens until Start().
class TweenRequest {
public:
    TweenRequest(Tweener& tweener, SceneObject& target);

    // Moves the world position to `position`.
    TweenRequest& MoveTo(Vec3 position);
    // Puts the world position at `position` now and moves it back to where it rests (where a running
    // move was taking it, else where it is).
    TweenRequest& MoveFrom(Vec3 position);
    // Scales the local scale to `scale`.
    TweenRequest& ScaleTo(Vec3 scale);
    // Sets the local scale to `scale` now and scales it back to where it rests (the end of a running
    // scale tween, else the scale it has).
    TweenRequest& ScaleFrom(Vec3 scale);
    // Turns the world rotation by these Euler degrees (a full turn and more are kept as asked).
    TweenRequest& RotateBy(Vec3 degrees);
    // Shakes the world position by up to `amount` per axis, dying away.
    TweenRequest& ShakePosition(Vec3 amount);
    // Shakes the local scale by up to `amount` per axis, dying away.
    TweenRequest& ShakeScale(Vec3 amount);
    // Shakes the rotation by up to `amount` Euler degrees per axis, dying away.
    TweenRequest& ShakeRotation(Vec3 amount);
    // Only these axes are set and tweened (e.g. kAxisX | kAxisY); the others keep their value.
    TweenRequest& OnlyAxes(std::uint8_t axes);
    // Lasts `seconds` (default 1).
    TweenRequest& Over(float seconds);
    // Lasts the distance between start and end divided by `unitsPerSecond`.
    TweenRequest& AtSpeed(float unitsPerSecond);
    // Uses this ease curve (default ease-out-exponential).
    TweenRequest& WithEase(Ease ease);
    // Repeats without end, restarting or going back and forth.
    TweenRequest& Looping(LoopMode loop);
    // Hands the request to the tweener (the conflict rule may drop it).
    void Start();

private:
    Tweener& tweener_;
    TweenSpec spec_;
};

// Runs every tween of one engine; advanced once a frame by the frame loop.
class Tweener {
public:
    explicit Tweener(Random& random);
    ~Tweener();
    // Starts `description` from the frame clock of the frame that requests it. A running tween of its kind on
    // the object is replaced when any requested value differs; when all are identical the request is
    // dropped and changes nothing. A from-request compares as the to-request back to the rest value.
    void Start(const TweenSpec& description);
    // Advances every tween to the frame clock `clock`.
    void Advance(double clock);
    // Stops every tween of `object`, leaving its properties where they are.
    void Stop(const SceneObject& object);
    // Drops the tweens of objects that have been destroyed, in one pass.
    void ForgetDestroyed();
    // True when a tween of `kind` runs on `object`.
    bool IsRunning(const SceneObject& object, TweenKind kind) const;
    // Number of running tweens.
    size_t Running() const;

private:
    struct ActiveTween;
    void Apply(ActiveTween& tween, double clock);
    ActiveTween* Find(const SceneObject& object, TweenKind kind);
    Vec3 RestValue(const SceneObject& object, TweenKind kind) const;

    Random& random_;
    std::vector<ActiveTween> tweens_;
};

}  // namespace sprout
