#pragma once
// The base of every component: the hooks the engine calls and the helpers that give a component the
// platform. Helpers reach the engine through the component's own object, so several engines can run
// side by side in one process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ObjectRef.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace sprout {

class Engine;
class Sequence;
class TweenRequest;
struct Sprite;

// A component's handle on the run of timed sequences and delayed calls that one of its actions set
// going (a lesson's item choice, say): Behaviour::Restart ends the earlier run and begins the next.
class Timeline {
private:
    friend class Behaviour;
    std::uint64_t run_ = 0;
};

class Behaviour {
public:
    Behaviour() = default;
    // A copy belongs to no object yet and has had none of its hooks.
    Behaviour(const Behaviour&) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    // The registered type name (declared by SPROUT_COMPONENT).
    virtual const char* GetTypeName() const = 0;
    // A copy of this component with its field values (declared by SPROUT_COMPONENT).
    virtual std::unique_ptr<Behaviour> Clone() const = 0;

    // Its screen was loaded, or its object was copied or first activated.
    virtual void OnLoad() {}
    // The first frame on which the component is active.
    virtual void OnFirstFrame() {}
    // Every frame after the first, while active.
    virtual void OnEveryFrame() {}
    // A tap landed inside its object's tap box.
    virtual void OnTap() {}
    // A finger went down on its object (the topmost one under the finger that takes taps).
    virtual void OnPointerDown() {}
    // The finger that went down on its object left the screen.
    virtual void OnPointerUp() {}
    // One of its operations, hooks or timed sequences (named `operation`) was ended by a fault: a
    // component puts back here what a half-done step leaves held, such as a lock on its screen.
    virtual void OnFault(const std::string& operation) { (void)operation; }

    // The object the component is attached to.
    SceneObject& Object() const { return *object_; }
    // The engine the component runs in.
    Engine& GetEngine() const;
    // The registration of this component's type.
    const TypeInfo& Type() const;

protected:
    // The active object of that name (persistent objects first), or an empty reference.
    ObjectRef Find(const std::string& name) const;
    // Loads the screen of that name at the start of the next frame.
    void LoadScreen(const std::string& name) const;
    // The name of the screen on show.
    const std::string& ActiveScreenName() const;
    // Calls this component's operation `operation` after `seconds`, from the frame loop.
    void Invoke(const std::string& operation, float seconds) const;
    // Calls this component's method `method` after `seconds`, from the frame loop, as the named form
    // does: the method is checked when it is compiled and need not be registered. Fault lines name
    // the call "delayed call".
    template <class T>
    void Invoke(void (T::*method)(), float seconds) const;
    // Ends what the earlier run of `timeline` set going, its timed sequences and delayed calls (those
    // that they set going included), and begins a new run: what the running operation sets going
    // from here on belongs to it, and so does what that sets going in turn.
    void Restart(Timeline& timeline) const;
    // Starts a timed sequence: runs its first step now. `name` appears in fault lines. Its parameters
    // are values: a coroutine keeps them across frames, where a reference or a pointer may dangle.
    template <class T, class... Params, class... Args>
    void StartSequence(const char* name, Sequence (T::*sequence)(Params...), Args&&... args);
    // A tween request on `target` (see Tween.h); nothing happens until its Start().
    TweenRequest Tween(SceneObject& target) const;
    // Stops every tween of `target`, leaving its properties where they are.
    void StopTweens(SceneObject& target) const;
    // A random whole number in [low, high).
    int RandomRange(int low, int high) const;
    // A random float in [low, high).
    float RandomRange(float low, float high) const;
    // Writes a line to the debug log.
    void Log(const std::string& text) const;
    // Makes a copy of `original` at a world position and rotation, at the top level of the screen.
    SceneObject& Copy(SceneObject& original, Vec3 position, Quat rotation) const;
    // Destroys `target` at the end of the frame.
    void Destroy(SceneObject& target) const;
    // Keeps `target` (a top-level object) alive across screen loads.
    void KeepAcrossLoads(SceneObject& target) const;

private:
    friend class Engine;
    friend class SceneObject;
    // Arranges `call` on this component after `seconds`, as a delayed call.
    void InvokeCall(std::function<void(Behaviour&)> call, float seconds) const;

    SceneObject* object_ = nullptr;
    bool loaded_ = false;
    bool started_ = false;
};

namespace detail {
template <class C>
struct FieldTraits<ComponentRef<C>> {
    static FieldType Type() { return {FieldType::Kind::Component, C::TypeName(), nullptr}; }
    static FieldValue Get(const ComponentRef<C>& r) {
        return {r.Alive() ? static_cast<Behaviour*>(&r.Get()) : static_cast<Behaviour*>(nullptr)};
    }
    static void Set(ComponentRef<C>& target, const FieldValue& v) {
        auto p = std::get_if<Behaviour*>(&v.value);
        if (!p) WrongValue(Type());
        auto typed = dynamic_cast<C*>(*p);
        if (*p && !typed) WrongValue(Type());
        target = ComponentRef<C>(typed);
    }
};
}  // namespace detail

template <class T>
ComponentRef<T>::ComponentRef(T* component)
    : owner_(component ? &static_cast<const Behaviour*>(component)->Object() : nullptr), component_(component) {}

}  // namespace sprout

#include "platform/Sequence.h"

namespace sprout {
template <class T>
void Behaviour::Invoke(void (T::*method)(), float seconds) const {
    static_assert(std::is_base_of_v<Behaviour, T>, "a delayed call is a method of a component");
    if (!dynamic_cast<const T*>(this))
        throw Fault(std::string("a delayed call on ") + GetTypeName() + " names a method of another type");
    InvokeCall([method](Behaviour& component) { (static_cast<T&>(component).*method)(); }, seconds);
}

template <class T, class... Params, class... Args>
void Behaviour::StartSequence(const char* name, Sequence (T::*sequence)(Params...), Args&&... args) {
    static_assert(((!std::is_reference_v<Params> && !std::is_pointer_v<Params>) && ...),
                  "a timed sequence keeps its parameters across frames: take values, not references or pointers");
    SequenceNaming naming(GetEngine(), name);
    (static_cast<T*>(this)->*sequence)(std::forward<Args>(args)...);
}
}  // namespace sprout
