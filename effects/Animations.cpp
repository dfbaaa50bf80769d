#include "effects/Animations.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace sprout {

SPROUT_REGISTER(Animations) {
    type.Field("halt", &Animations::halt)
        .Field("wave", &Animations::wave)
        .Field("Initialpos", &Animations::Initialpos)
        .Field("InitialScale", &Animations::InitialScale)
        .Field("ZoomScale", &Animations::ZoomScale)
        .Field("ZoomFactor", &Animations::ZoomFactor)
        .Field("angle", &Animations::angle)
        .Field("speed", &Animations::speed)
        .Operation("StartJumpAnimation", &Animations::StartJumpAnimation)
        .Operation("StartZoomInZoomOut", &Animations::StartZoomInZoomOut)
        .Operation("StartZoomOutZoomIn", &Animations::StartZoomOutZoomIn)
        .Operation("StartWaveAnimation", &Animations::StartWaveAnimation)
        .Operation("StartShakeAnimation", &Animations::StartShakeAnimation)
        .Operation("StartScaleInYAnimation", &Animations::StartScaleInYAnimation)
        .Operation("StartZoomOutShakeZoomIn", &Animations::StartZoomOutShakeZoomIn)
        .Operation("StartOneJump", &Animations::StartOneJump)
        .Operation("StopAnimate", &Animations::StopAnimate);
}

// --- Starting and stopping ---

void Animations::StopAfterTime(float seconds) { Invoke(&Animations::StopAnimate, seconds); }

void Animations::StopAnimate() {
    halt = true;
    wave = false;
}

// A start never stops a running effect; it adds one.
void Animations::Run() {
    halt = false;
    wave = true;
}

float Animations::Clock() const { return static_cast<float>(GetEngine().Clock()); }

void Animations::StartJumpAnimation() {
    Run();
    StartSequence("Jump", &Animations::Jump);
}

void Animations::StartZoomInZoomOut() {
    Run();
    StartSequence("ZoomInZoomOut", &Animations::ZoomInZoomOut);
}

void Animations::StartZoomOutZoomIn() {
    Run();
    StartSequence("ZoomOutZoomIn", &Animations::ZoomOutZoomIn);
}

void Animations::StartWaveAnimation() {
    Run();
    StartSequence("Wave", &Animations::Wave);
}

void Animations::StartShakeAnimation() {
    Run();
    StartSequence("Shake", &Animations::Shake);
}

void Animations::StartScaleInYAnimation(ObjectRef obj) {
    Run();
    StartSequence("ScaleInY", &Animations::ScaleInY, obj);
}

void Animations::StartZoomOutShakeZoomIn() {
    Run();
    StartSequence("ZoomOutShakeZoomIn", &Animations::ZoomOutShakeZoomIn);
}

void Animations::StartOneJump() {
    Run();
    StartSequence("OneJumpRoutine", &Animations::OneJumpRoutine);
}

// --- The effects: each records its rest values, then checks `halt` at one point of its loop ---

// Width and height grow by up to 0.1 in turn while the picture bobs 0.3 around its rest height; the
// bob's phase follows the frame clock itself, not the start. Set directly, no tweens; a stop restores
// nothing.
Sequence Animations::Jump() {
    Initialpos = Object().Position();
    InitialScale = Object().LocalScale();
    const float timeFactor = 4;
    const float startTime = Clock();
    while (!halt) {
        float t = Clock();
        float phase = (startTime - t) * timeFactor + 0.7853982f;
        Object().SetLocalScale({InitialScale.x + std::fabs(std::cos(phase)) / 10,
                                InitialScale.y + std::fabs(std::sin(phase)) / 10, InitialScale.z});
        Object().SetPosition({Initialpos.x, Initialpos.y + 0.6f * std::fabs(std::sin(t * timeFactor)) - 0.3f, Initialpos.z});
        co_await WaitSeconds{0.1};
    }
}

// Each 2-s scale tween is replaced by the next after 0.5 s, so the picture pulses without reaching
// either end; after a stop the last one runs on to its target.
Sequence Animations::ZoomInZoomOut() {
    InitialScale = Object().LocalScale();
    ZoomScale = InitialScale * ZoomFactor;
    int i = 0;
    while (!halt) {
        if (i == 0) {
            Tween(Object()).ScaleTo(ZoomScale).Over(2).Start();
            i = 1;
        } else {
            Tween(Object()).ScaleTo(InitialScale).Over(2).Start();
            i = 0;
        }
        co_await WaitSeconds{0.5};
    }
}

// Like ZoomInZoomOut, growing instead; its way back to the rest scale makes it a pulse as well.
Sequence Animations::ZoomOutZoomIn() {
    InitialScale = Object().LocalScale();
    ZoomScale = InitialScale * 1.18f;
    int i = 0;
    for (;;) {
        if (halt) {
            co_await WaitSeconds{0.2};
            co_return;
        }
        if (i == 0) {
            Tween(Object()).ScaleTo(ZoomScale).Over(2).Start();
            i = 1;
        } else {
            Tween(Object()).ScaleTo(InitialScale).Over(2).Start();
            i = 0;
        }
        co_await WaitSeconds{0.5};
    }
}

// The tilt swings between +20 and about -13 degrees (u never reaches 1), in a phase set by the frame
// clock, from the start operation on. On stop the picture turns back by its own reported angle, which
// is in [0, 360): a picture tilted the negative way turns almost a full circle backwards.
Sequence Animations::Wave() {
    qStart = AngleAxis(angle, {0, 0, 1});
    qEnd = AngleAxis(-angle, {0, 0, 1});
    for (;;) {
        if (halt) {
            Tween(Object()).RotateBy(-ToEuler(Object().Rotation())).Over(1.5f).Start();
            co_await WaitSeconds{0.2};
            co_return;
        }
        float u = (std::sin(Clock() * speed) + 1) / 2.42f;
        Object().SetRotation(Nlerp(qStart, qEnd, u));
        co_await EndOfFrame{};
    }
}

// Requests made while a shake runs are identical and dropped, so the 0.7-s shakes run back to back;
// after a stop the running one dies away where it began.
Sequence Animations::Shake() {
    Initialpos = Object().Position();
    const Vec2 shakePos{0.1f, 0.1f};
    for (;;) {
        if (halt) {
            co_await WaitSeconds{0.2};
            co_return;
        }
        Tween(Object()).ShakePosition({shakePos.x, shakePos.y, 0}).Over(0.7f).Start();
        co_await WaitSeconds{0.2};
    }
}

// The first looping stretch keeps running: later requests are identical and dropped, and a stop ends
// only the requests, not the stretch.
Sequence Animations::ScaleInY(ObjectRef obj) {
    while (!halt) {
        Tween(*obj)
            .ScaleFrom({1.0f, 1.3f, 0})
            .OnlyAxes(kAxisX | kAxisY)
            .AtSpeed(3.0f)
            .WithEase(Ease::InBounce)
            .Looping(LoopMode::Loop)
            .Start();
        co_await WaitSeconds{0.4};
    }
}

// The shrink goes to unit scale, not to the recorded one; the next cycle replaces it, and after a
// stop it carries the picture to unit scale over the rest of its 5 s.
Sequence Animations::ZoomOutShakeZoomIn() {
    InitialScale = Object().LocalScale();
    ZoomScale = InitialScale * 1.1f;
    for (;;) {
        if (halt) {
            co_await WaitSeconds{0.2};
            co_return;
        }
        Tween(Object()).ScaleTo(ZoomScale).Over(2).Start();
        co_await WaitSeconds{1};
        Tween(Object()).ShakeRotation({0, 0, -2}).Over(0.5f).Start();
        co_await WaitSeconds{0.3};
        Tween(Object()).ScaleTo({1, 1, 1}).Over(5).Start();
        co_await WaitSeconds{0.5};
    }
}

// The way back replaces the way up after 0.1 s, so each hop is short; a stop takes effect between
// hops and puts the picture at the shared rest position, whoever recorded it last.
Sequence Animations::OneJumpRoutine() {
    Initialpos = Object().Position();
    for (;;) {
        if (halt) {
            Object().SetPosition(Initialpos);
            co_await WaitSeconds{0.2};
            co_return;
        }
        Vec3 pos = Object().Position();
        co_await NextFrame{};
        Tween(Object()).MoveTo(pos + Vec3{0, 0.4f, 0}).Over(0.25f).Start();
        co_await WaitSeconds{0.1};
        Tween(Object()).MoveTo(pos).Over(0.25f).Start();
        co_await WaitSeconds{0.4};
    }
}

}  // namespace sprout
