#include "platform/Tween.h"

#include "platform/SceneObject.h"

namespace sprout {

// Placeholder until the tweener lands: requests are accepted and ignored.
struct Tweener::ActiveTween {};

Tweener::Tweener(Random& random) : random_(random) {}
Tweener::~Tweener() = default;
void Tweener::Start(const TweenSpec&) {}
void Tweener::Advance(double clock) { clock_ = clock; }
void Tweener::Stop(const SceneObject&) {}
bool Tweener::IsRunning(const SceneObject&, TweenKind) const { return false; }
size_t Tweener::Running() const { return tweens_.size(); }

TweenRequest::TweenRequest(Tweener& tweener, SceneObject& target) : tweener_(tweener) { spec_.target = target.Ref(); }
TweenRequest& TweenRequest::MoveTo(Vec3) { return *this; }
TweenRequest& TweenRequest::MoveFrom(Vec3) { return *this; }
TweenRequest& TweenRequest::ScaleTo(Vec3) { return *this; }
TweenRequest& TweenRequest::ScaleFrom(Vec3) { return *this; }
TweenRequest& TweenRequest::RotateBy(Vec3) { return *this; }
TweenRequest& TweenRequest::ShakePosition(Vec3) { return *this; }
TweenRequest& TweenRequest::ShakeScale(Vec3) { return *this; }
TweenRequest& TweenRequest::ShakeRotation(Vec3) { return *this; }
TweenRequest& TweenRequest::OnlyAxes(std::uint8_t) { return *this; }
TweenRequest& TweenRequest::Over(float) { return *this; }
TweenRequest& TweenRequest::AtSpeed(float) { return *this; }
TweenRequest& TweenRequest::WithEase(Ease) { return *this; }
TweenRequest& TweenRequest::Looping(LoopMode) { return *this; }
void TweenRequest::Start() { tweener_.Start(spec_); }

float Evaluate(Ease, float p) { return p; }

}  // namespace sprout
