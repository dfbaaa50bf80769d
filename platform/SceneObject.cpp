/*
 * Each node owns its children and components, and points back to its parent without owning it.
 * Only local transforms are stored; world values are worked out on demand by walking up the
 * parents, and the world setters convert back into the parent's space. The walk treats children of
 * a parentless root as already being in world space. Attaching a component or activating a node
 * can run load hooks at once, unless the engine is loading.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"

namespace sprout {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), token_(std::make_shared<LifeToken>(LifeToken{this})) {}

// The token outlives the object while references hold it. It is cleared before the children and
// components are torn down, so their destructors already see this object as gone.
SceneObject::~SceneObject() { token_->object = nullptr; }

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    bool wasActive = ActiveInHierarchy();
    active_ = active;
    // Compares the effective state, not the flag: switching on a node under an inactive parent
    // runs no hooks.
    if (!wasActive && ActiveInHierarchy() && !engine_->loading_) engine_->RunLoadHooks(*this);
}

SceneObject& SceneObject::Child(size_t i) const {
    if (i >= children_.size())
        throw Fault("\"" + name_ + "\" has no child " + std::to_string(i));
    return *children_[i];
}

SceneObject& SceneObject::AddChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*engine_, std::move(name));
    child->parent_ = this;
    // A child added under a doomed parent is doomed too, which also keeps Attach from running its
    // load hooks.
    child->marked_ = marked_;
    children_.push_back(std::move(child));
    return *children_.back();
}

SceneObject* SceneObject::FindPath(const std::string& path) const {
    const SceneObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        // The first child with the name wins and there is no backtracking: with two children "A",
        // "A/B" searches only the first.
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::unique_ptr<SceneObject> SceneObject::Detach(SceneObject& child) {
    // The child must be in this list, as the result is dereferenced without a check.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::SetParent(SceneObject& parent) {
    if (parent_ == &parent) return;
    // The world pose is read before Detach clears parent_, since afterwards the old parents could
    // no longer be walked.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    std::unique_ptr<SceneObject> self = parent_->Detach(*this);
    self->parent_ = &parent;
    parent.children_.push_back(std::move(self));
    localScale_ = InverseScale(scale, parent.LossyScale());
    SetPosition(position);
    SetRotation(rotation);
}

std::string SceneObject::Path() const {
    // The screen's root and the persistent root have no parent and are not part of paths.
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->Path() + "/" + name_;
}

Vec3 SceneObject::LocalToWorld(Vec3 local) const {
    Vec3 p = localPosition_ + Rotate(localRotation_, Scale(localScale_, local));
    return parent_ ? parent_->LocalToWorld(p) : p;
}

// The screen's root and the persistent root never move, so their children's local transform is their
// world transform.
bool SceneObject::TopLevel() const { return !parent_ || !parent_->parent_; }

Vec3 SceneObject::Position() const { return TopLevel() ? localPosition_ : parent_->LocalToWorld(localPosition_); }

void SceneObject::SetPosition(Vec3 world) {
    if (TopLevel()) {
        localPosition_ = world;
        return;
    }
    // Undoes the parent's transform in reverse order: move, turn, then scale. With an unrotated
    // parent at x = 10 and scale 2, world x = 16 gives 6, then local 3.
    Vec3 relative = Rotate(Inverse(parent_->Rotation()), world - parent_->Position());
    localPosition_ = InverseScale(relative, parent_->LossyScale());
}

Quat SceneObject::Rotation() const { return TopLevel() ? localRotation_ : parent_->Rotation() * localRotation_; }

void SceneObject::SetRotation(Quat world) {
    localRotation_ = TopLevel() ? world : Normalized(Inverse(parent_->Rotation()) * world);
}

Vec3 SceneObject::LossyScale() const { return TopLevel() ? localScale_ : Scale(parent_->LossyScale(), localScale_); }

Behaviour& SceneObject::Attach(std::unique_ptr<Behaviour> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // Refers to the component itself, not its slot, so it stays valid if a hook attaches more and
    // the vector grows.
    Behaviour& added = *components_.back();
    engine_->Instantiated(added);
    if (!engine_->loading_ && ActiveInHierarchy() && !marked_) engine_->RunLoadHooks(*this);
    return added;
}

bool SceneObject::MarkedForDestruction() const { return marked_; }

std::string SceneObject::MissingComponent(const char* type) const {
    return "\"" + Path() + "\" has no " + type;
}

}  // namespace sprout
