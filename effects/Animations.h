#pragma once
// Looping motion effects of a picture: jump, hop, rock, shake, pulses and a stretch of another object.
// All effects of one component share its stop flag and its recorded rest values, so the component,
// not the effect, is what callers start and stop.
#include "platform/Behaviour.h"
#include "platform/Sequence.h"

namespace sprout {

class Animations : public Behaviour {
    SPROUT_COMPONENT(Animations)
public:
    // Stop flag: every running effect ends at its next check once it is true.
    bool halt = true;
    // Run flag, always the opposite of `halt` once anything has started or stopped.
    bool wave = false;
    // Rest position (world), recorded by Jump, OneJumpRoutine and Shake when they begin.
    Vec3 Initialpos{};
    // Rest scale (local), recorded by Jump and the zoom effects when they begin.
    Vec3 InitialScale{};
    // Target scale of the zoom effect that began last.
    Vec3 ZoomScale{};
    float ZoomFactor = 0.5f;
    // Half-swing of the rocking tilt, in degrees.
    float angle = 20;
    // Angular frequency of the rocking tilt, in radians per second of the frame clock.
    float speed = 4.5f;
    // The two ends of the rocking tilt, set when Wave begins.
    Quat qStart{0, 0, 0, 0};
    Quat qEnd{0, 0, 0, 0};

    // Stops every effect `seconds` from now, from the frame loop (never within this call).
    void StopAfterTime(float seconds);

    // Squash-and-bob in steps of 0.1 s.
    void StartJumpAnimation();
    // Pulse down towards half size and back.
    void StartZoomInZoomOut();
    // Pulse up towards 1.18 times the size and back.
    void StartZoomOutZoomIn();
    // Rocking tilt, every frame.
    void StartWaveAnimation();
    // Position shakes of 0.7 s, back to back.
    void StartShakeAnimation();
    // Endless vertical stretch of `obj`, requested while this component runs.
    void StartScaleInYAnimation(ObjectRef obj);
    // Grow, shake the rotation, shrink to unit scale, in cycles of 1.8 s.
    void StartZoomOutShakeZoomIn();
    // Repeated short hops.
    void StartOneJump();

private:
    void StopAnimate();
    void Run();
    float Clock() const;

    Sequence Jump();
    Sequence ZoomInZoomOut();
    Sequence ZoomOutZoomIn();
    Sequence Wave();
    Sequence Shake();
    Sequence ScaleInY(ObjectRef obj);
    Sequence ZoomOutShakeZoomIn();
    Sequence OneJumpRoutine();
};

}  // namespace sprout
