/*
 * Carries out a component's helper calls by passing them to the engine that its object belongs to.
 * Each of them goes through object_, so a component can use them only once it is attached to an
 * object, not in its constructor.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace sprout {

Engine& Behaviour::GetEngine() const { return object_->GetEngine(); }

// typeid(*this) gives the type of the actual component and not Behaviour, since the class has
// virtual methods.
const TypeInfo& Behaviour::Type() const {
    if (auto info = TypeRegistry::Global().Find(typeid(*this))) return *info;
    throw Fault(std::string("component type ") + GetTypeName() + " is not registered");
}

ObjectRef Behaviour::Find(const std::string& name) const { return ObjectRef(GetEngine().Find(name)); }

void Behaviour::LoadScreen(const std::string& name) const { GetEngine().LoadScreen(name); }

const std::string& Behaviour::ActiveScreenName() const { return GetEngine().ActiveScreenName(); }

void Behaviour::Invoke(const std::string& operation, float seconds) const {
    // The helpers are const, but the delayed call will run a non-const method on this component,
    // hence the cast.
    GetEngine().Invoke(const_cast<Behaviour&>(*this), operation, seconds);
}

void Behaviour::InvokeCall(std::function<void(Behaviour&)> call, float seconds) const {
    GetEngine().Invoke(const_cast<Behaviour&>(*this), "delayed call", std::move(call), seconds);
}

void Behaviour::Restart(Timeline& timeline) const {
    // The old number must be used before it is overwritten. A fresh Timeline holds 0, which EndRun
    // ignores.
    GetEngine().EndRun(timeline.run_);
    timeline.run_ = GetEngine().BeginRun();
}

TweenRequest Behaviour::Tween(SceneObject& target) const { return TweenRequest(GetEngine().Tweens(), target); }

void Behaviour::StopTweens(SceneObject& target) const { GetEngine().Tweens().Stop(target); }

int Behaviour::RandomRange(int low, int high) const { return GetEngine().GetRandom().Range(low, high); }

float Behaviour::RandomRange(float low, float high) const { return GetEngine().GetRandom().Range(low, high); }

void Behaviour::Log(const std::string& text) const { GetEngine().Log().Write(text); }

SceneObject& Behaviour::Copy(SceneObject& original, Vec3 position, Quat rotation) const {
    return GetEngine().Copy(original, position, rotation);
}

void Behaviour::Destroy(SceneObject& target) const { GetEngine().Destroy(target); }

void Behaviour::KeepAcrossLoads(SceneObject& target) const { GetEngine().KeepAcrossLoads(target); }

}  // namespace sprout
