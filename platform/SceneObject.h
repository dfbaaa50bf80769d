#pragma once
// A node of a screen's tree: name, tag, active flag, transform, children and components.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/ObjectRef.h"

namespace sprout {

class Behaviour;
class Engine;

class SceneObject {
public:
    // Objects are made by the engine (Engine::CreateObject, AddChild, copies), never directly.
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // The object's own active flag.
    bool ActiveSelf() const { return active_; }
    // Active and every parent active too.
    bool ActiveInHierarchy() const;
    // Sets the own flag; components that become active for the first time get their load hook now.
    void SetActive(bool active);

    // The parent, or null for a top-level object.
    SceneObject* Parent() const { return parent_; }
    // The children in order.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // Number of children.
    size_t ChildCount() const { return children_.size(); }
    // Child i, or a fault when there is none.
    SceneObject& Child(size_t i) const;
    // Creates a child at the end of the children.
    SceneObject& AddChild(std::string name);
    // The descendant at a relative path like "Panel/Button" (names joined by '/'), or null.
    SceneObject* FindPath(const std::string& path) const;
    // Moves the object under `parent` (at the end of its children), keeping its world pose.
    void SetParent(SceneObject& parent);
    // The path from the screen's root (names joined by '/').
    std::string Path() const;

    // Local transform, relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    // World transform.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    // The scale in world units (the product of the local scales up the tree).
    Vec3 LossyScale() const;
    // Maps a point of this object's local space into the world.
    Vec3 LocalToWorld(Vec3 local) const;

    // Attaches a component of type T and returns it.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(Attach(std::make_unique<T>()));
    }
    // Attaches a component made elsewhere (layouts, copies).
    Behaviour& Attach(std::unique_ptr<Behaviour> component);
    // The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component of type T, or a fault naming what is missing.
    template <class T>
    T& Require() const {
        if (auto t = GetComponent<T>()) return *t;
        throw Fault(MissingComponent(T::TypeName()));
    }
    // The components in order.
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }

    // The engine the object lives in.
    Engine& GetEngine() const { return *engine_; }
    // True from the destroy request until the end of the frame.
    bool MarkedForDestruction() const;
    // A checked reference to this object.
    ObjectRef Ref() { return ObjectRef(this); }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    friend class Engine;
    std::string MissingComponent(const char* type) const;
    bool TopLevel() const;
    std::unique_ptr<SceneObject> Detach(SceneObject& child);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool marked_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Quat localRotation_{};
    std::shared_ptr<LifeToken> token_;
};

}  // namespace sprout
