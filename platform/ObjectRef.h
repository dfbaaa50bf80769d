#pragma once
// Checked references to scene objects and their components: using one whose object has been
// destroyed is a fault, never a dangling pointer.
#include <memory>
#include <string>

#include "platform/Fault.h"

namespace sprout {

class SceneObject;
class Behaviour;

// Shared between a scene object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    SceneObject* object = nullptr;
};

// A reference to a scene object that may outlive it.
class ObjectRef {
public:
    ObjectRef() = default;
    // A reference to `object` (null gives an empty reference).
    ObjectRef(SceneObject* object);  // NOLINT: implicit on purpose, references are taken everywhere
    // True when the reference names an object that still exists.
    bool Alive() const { return token_ && token_->object; }
    // True when the reference names no object at all (never set).
    bool Empty() const { return !token_; }
    // The object, or a fault when it is gone or was never set.
    SceneObject& Get() const;
    SceneObject* operator->() const { return &Get(); }
    SceneObject& operator*() const { return Get(); }
    // The object, or null when it is gone or was never set.
    SceneObject* GetOrNull() const { return Alive() ? token_->object : nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.token_ == b.token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A reference to a component of type T on a scene object.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    // A reference to `component` (null gives an empty reference).
    ComponentRef(T* component);  // NOLINT: implicit on purpose
    // True when the component's object still exists.
    bool Alive() const { return component_ && owner_.Alive(); }
    // The component, or a fault when its object is gone or it was never set.
    T& Get() const {
        if (!component_) throw Fault("reference to a component that was never set");
        if (!owner_.Alive()) throw Fault("reference to a component of a destroyed object");
        return *component_;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    // The object that carries the component.
    const ObjectRef& Owner() const { return owner_; }
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.component_ == b.component_; }

private:
    ObjectRef owner_;
    T* component_ = nullptr;
};

}  // namespace sprout
