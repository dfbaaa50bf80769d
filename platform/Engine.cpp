/*
 * Runs the objects and components of one screen plus those kept across loads, and calls the host
 * to draw them. RunFrame sets the order: a pending load, first-frame hooks, queued input,
 * every-frame hooks, timed sequences, delayed calls, tweens, drawing, end-of-frame sequences and
 * finally destruction. Component code is entered through Guard, which turns a thrown
 * std::exception into a log line so the frame goes on. currentRun_ ties delayed calls to the run
 * that arranged them. Destroy only marks objects; DestroyNow frees them, after dropping what the
 * engine still holds on them.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/Behaviour.h"
#include "platform/Camera.h"

namespace sprout {

namespace {
// Parents come before their children. A visit must not remove children: the next one would slide
// into the current index and be skipped.
void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    // Index loop: a visit may add children (copies), which are then visited too.
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), visit);
}


// The first active object below `root`, in tree order, that `wanted` accepts; stops there.
template <class Wanted>
SceneObject* FindActive(const SceneObject& root, const Wanted& wanted) {
    for (const auto& c : root.Children()) {
        // Skipping an object skips everything below it, so an active child of an inactive parent
        // is not found.
        if (!c->ActiveSelf() || c->MarkedForDestruction()) continue;
        if (wanted(*c)) return c.get();
        if (auto found = FindActive(*c, wanted)) return found;
    }
    return nullptr;
}

// An exception_ptr cannot be read directly; throwing it again lets the catch clauses sort out its
// type.
std::string Describe(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

Engine::Engine(Host& host, std::uint64_t seed)
    : host_(host),
      random_(seed),
      tweener_(random_),
      persistentRoot_(std::make_unique<SceneObject>(*this, "")),
      screenRoot_(std::make_unique<SceneObject>(*this, "")) {
    // Every entry reaches the host as soon as it is logged.
    log_.SetListener([this](const DebugLog::Entry& e) { host_.OnLog(e); });
}

// The trees are freed here and not by the member destructors, because DestroyNow still needs the
// sequences, calls and tweens.
Engine::~Engine() {
    DestroyNow(std::move(screenRoot_));
    DestroyNow(std::move(persistentRoot_));
}

// --- Screens ---

void Engine::AddScreen(const std::string& name, ScreenBuilder builder) { screens_[name] = std::move(builder); }

// Only notes the name, since loading at once would free the component that is asking. A second
// request before the next frame replaces the first.
void Engine::LoadScreen(const std::string& name) { pendingLoad_ = name; }

void Engine::PerformLoad() {
    // The request is cleared before anything runs, so a LoadScreen made by a builder or an OnLoad
    // hook survives and is served in the next frame.
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    ScreenBuilder builder;
    // A screen added by name wins; the finder is asked only for names that are not registered.
    if (auto it = screens_.find(name); it != screens_.end()) builder = it->second;
    else if (finder_) {
        try {
            if (auto found = finder_(name)) builder = std::move(*found);
        } catch (const std::exception& e) {
            RefuseLoad(name, e.what());
            return;
        }
    }
    if (!builder) {
        RefuseLoad(name, "no screen of that name");
        return;
    }
    // The new tree is built beside the old one, so a builder that throws leaves the current screen
    // in place.
    auto root = std::make_unique<SceneObject>(*this, "");
    loading_ = true;
    try {
        builder(*root);
    } catch (const std::exception& e) {
        loading_ = false;
        DestroyNow(std::move(root));
        RefuseLoad(name, e.what());
        return;
    }
    loading_ = false;
    DestroyNow(std::move(screenRoot_));
    screenRoot_ = std::move(root);
    screenName_ = name;
    host_.OnScreenLoaded(name);
    // Load hooks wait until the whole screen stands and is the current one, so Find in an OnLoad
    // sees the new objects and none of the old screen's.
    RunLoadHooks(*screenRoot_);
}

void Engine::RefuseLoad(const std::string& name, const std::string& problem) {
    log_.WriteFault("LoadScreen(\"" + name + "\"): " + problem);
    refusedScreens_.emplace(name, problem);
}

// --- Objects ---

SceneObject& Engine::CreateObject(std::string name) { return screenRoot_->AddChild(std::move(name)); }

SceneObject* Engine::Find(const std::string& name) const {
    auto named = [&](const SceneObject& o) { return o.Name() == name; };
    if (auto found = FindActive(*persistentRoot_, named)) return found;
    return FindActive(*screenRoot_, named);
}

// Looks in the screen first, the opposite of Find, so a path present in both trees gives the
// screen's object.
SceneObject* Engine::FindPath(const std::string& path) const {
    if (auto found = screenRoot_->FindPath(path)) return found;
    return persistentRoot_->FindPath(path);
}

SceneObject& Engine::CopyTree(const SceneObject& original, SceneObject& parent,
                              std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject& copy = parent.AddChild(original.Name());
    copy.SetTag(original.Tag());
    copy.active_ = original.active_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    pairs.emplace_back(&original, &copy);
    // Components are attached in the order of the original. Copy relies on this to match them by
    // position.
    for (const auto& c : original.Components()) copy.Attach(c->Clone());
    for (const auto& child : original.Children()) CopyTree(*child, copy, pairs);
    return copy;
}

SceneObject& Engine::Copy(SceneObject& original, Vec3 position, Quat rotation) {
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    // A copy can be made while a screen is being built, so the earlier value is put back instead
    // of false.
    bool wasLoading = loading_;
    loading_ = true;
    SceneObject& copy = CopyTree(original, *screenRoot_, pairs);
    loading_ = wasLoading;
    copy.SetPosition(position);
    copy.SetRotation(rotation);

    // References inside the copied tree point into the copy, as they pointed into the original.
    auto mapObject = [&](SceneObject* target) -> SceneObject* {
        for (auto [from, to] : pairs)
            if (from == target) return to;
        // Not part of the copied tree: the reference keeps pointing at the same outside object.
        return target;
    };
    std::function<void(FieldValue&)> remap = [&](FieldValue& v) {
        if (auto ref = std::get_if<ObjectRef>(&v.value)) {
            if (auto target = ref->GetOrNull()) *ref = ObjectRef(mapObject(target));
        } else if (auto comp = std::get_if<Behaviour*>(&v.value)) {
            if (!*comp) return;
            SceneObject* owner = &(*comp)->Object();
            SceneObject* mapped = mapObject(owner);
            if (mapped == owner) return;
            const auto& from = owner->Components();
            // A component is matched by its place: the one at index 1 of the original object
            // becomes the one at index 1 of its copy.
            size_t index = std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == *comp; }) -
                           from.begin();
            *comp = mapped->Components()[index].get();
        } else if (auto list = std::get_if<FieldValue::List>(&v.value)) {
            for (auto& e : *list) remap(e);
        }
    };
    for (auto [from, to] : pairs)
        for (const auto& c : to->Components())
            for (const auto& field : c->Type().fields)
                if (field.type.HoldsReferences()) {
                    // Fields are reached through get and set, so the value is taken out, changed
                    // and written back.
                    FieldValue value = field.get(*c);
                    remap(value);
                    field.set(*c, value);
                }
    // Hooks run only now, with position and references in place; earlier, an OnLoad could act on
    // the original's parts.
    if (!loading_ && copy.ActiveInHierarchy()) RunLoadHooks(copy);
    return copy;
}

// The whole subtree is marked at once, so searches and hooks pass over it for the rest of the
// frame. Only the top object is queued, as its children go with it. A second request does nothing.
void Engine::Destroy(SceneObject& object) {
    if (object.marked_) return;
    Visit(object, [](SceneObject& o) { o.marked_ = true; });
    marked_.push_back(object.Ref());
}

void Engine::KeepAcrossLoads(SceneObject& object) {
    if (object.Parent() == persistentRoot_.get()) return;
    if (object.Parent() != screenRoot_.get())
        throw Fault("only a top-level object can be kept across loads: \"" + object.Path() + "\"");
    object.SetParent(*persistentRoot_);
}

size_t Engine::CountInstances(const std::string& typeName) const {
    auto it = instances_.find(typeName);
    return it == instances_.end() ? 0 : it->second;
}

void Engine::Instantiated(Behaviour& component) { ++instances_[component.GetTypeName()]; }

void Engine::Released(Behaviour& component) { --instances_[component.GetTypeName()]; }

// Unlike Find, this also visits inactive objects and those marked for destruction. The two unnamed
// roots are left out.
void Engine::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (size_t i = 0; i < persistentRoot_->ChildCount(); ++i) Visit(persistentRoot_->Child(i), visit);
    for (size_t i = 0; i < screenRoot_->ChildCount(); ++i) Visit(screenRoot_->Child(i), visit);
}

Camera* Engine::MainCamera() const {
    // Asked for every point drawn: while the host draws no component code runs and the camera of
    // the frame's start of drawing holds. Otherwise the search stops at the first camera.
    if (drawing_) return drawingCamera_;
    auto withCamera = [](const SceneObject& o) { return o.GetComponent<Camera>() != nullptr; };
    SceneObject* found = FindActive(*persistentRoot_, withCamera);
    if (!found) found = FindActive(*screenRoot_, withCamera);
    return found ? found->GetComponent<Camera>() : nullptr;
}

void Engine::RunLoadHooks(SceneObject& object) {
    // Components of an inactive object keep loaded_ false, so their OnLoad is still to come.
    if (!object.ActiveSelf() || object.MarkedForDestruction()) return;
    // Index loop: a load hook may add components.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour* c = object.components_[i].get();
        if (c->loaded_) continue;
        // Set before the hook, so a hook that throws or leads back here does not run twice.
        c->loaded_ = true;
        Guard(c, "OnLoad", [c] { c->OnLoad(); });
    }
    // The children as they are now: a hook may move one (to the persistent root) or destroy one, and
    // every other child still gets its hooks. Children added by a hook ran theirs as they came.
    std::vector<ObjectRef> children;
    children.reserve(object.ChildCount());
    for (const auto& child : object.Children()) children.push_back(child->Ref());
    for (const auto& child : children)
        if (SceneObject* alive = child.GetOrNull()) RunLoadHooks(*alive);
}

// Returns a list of its own, because hooks may add or move objects while the caller goes through
// it. Persistent objects come first.
std::vector<Behaviour*> Engine::ActiveComponents() const {
    std::vector<Behaviour*> out;
    std::function<void(const SceneObject&)> collect = [&](const SceneObject& o) {
        if (!o.ActiveSelf() || o.MarkedForDestruction()) return;
        for (const auto& c : o.Components()) out.push_back(c.get());
        for (const auto& child : o.Children()) collect(*child);
    };
    for (const auto& o : persistentRoot_->Children()) collect(*o);
    for (const auto& o : screenRoot_->Children()) collect(*o);
    return out;
}

// --- Frame loop ---

void Engine::QueueInput(std::function<void()> action) { input_.push_back(std::move(action)); }

void Engine::RunFrame(double clock) {
    clock_ = clock;
    ++frame_;

    if (pendingLoad_) PerformLoad();

    // Components are only freed at the end of the frame (or by a load, above), so these pointers
    // stay valid until then; each hook re-checks that its object is still active.
    auto live = [](Behaviour* c) { return c->Object().ActiveInHierarchy() && !c->Object().MarkedForDestruction(); };
    for (Behaviour* c : ActiveComponents()) {
        // A component that is inactive now keeps started_ false and gets its OnFirstFrame in a
        // later frame.
        if (c->started_ || !live(c)) continue;
        c->started_ = true;
        Guard(c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
    }

    std::vector<std::function<void()>> input;
    // The queue is swapped out first, so input queued by one of these actions waits for the next
    // frame.
    input.swap(input_);
    for (auto& action : input) Guard(nullptr, "input", action);

    // The list is gathered anew. Components whose OnFirstFrame ran above get OnEveryFrame in this
    // same frame, while those created since then are not started and wait.
    for (Behaviour* c : ActiveComponents())
        if (c->started_ && live(c)) Guard(c, "OnEveryFrame", [c] { c->OnEveryFrame(); });

    sequences_.ResumeTimed(clock_, frame_);
    RunDueCalls();

    // Tweens move after all hooks, sequences and calls, just before drawing, so the picture shows
    // their values for this clock.
    tweener_.Advance(clock_);

    {
        // Must come before drawing_ is set, as MainCamera then returns drawingCamera_ without
        // searching.
        drawingCamera_ = MainCamera();
        drawing_ = true;
        // A destructor clears the flag, so it is reset even if Draw throws.
        struct EndOfDrawing {
            bool& drawing;
            ~EndOfDrawing() { drawing = false; }
        } end{drawing_};
        host_.Draw(*this);
    }

    sequences_.ResumeEndOfFrame(frame_);

    DestroyMarked();
    sequences_.Sweep();
}

// The name and the argument kind are checked now, so a mistake throws in the caller and not
// seconds later in the frame loop. The arranged call keeps the pointer to the registered
// operation.
void Engine::Invoke(Behaviour& target, const std::string& operation, float seconds) {
    const OperationInfo* op = target.Type().FindOperation(operation);
    if (!op) throw Fault(std::string("no operation \"") + operation + "\" on " + target.GetTypeName());
    if (op->arg != ArgKind::None)
        throw Fault(std::string("operation \"") + operation + "\" of " + target.GetTypeName() +
                    " takes an argument and cannot be a delayed call");
    Invoke(target, op->name, [op](Behaviour& component) { op->invoke(component, {}); }, seconds);
}

void Engine::Invoke(Behaviour& target, std::string name, std::function<void(Behaviour&)> call, float seconds) {
    // At clock 10 a delay of 0.5 is due at 10.5. The frame number is kept too, so a delay of 0
    // asked for in frame 7 runs in frame 8 at the earliest. The call joins whatever run is
    // current.
    calls_.push_back({target.Object().Ref(), &target, std::move(name), std::move(call), clock_ + seconds, frame_,
                      callOrder_++, currentRun_});
}

std::uint64_t Engine::BeginRun() { return currentRun_ = ++lastRun_; }

void Engine::EndRun(std::uint64_t run) {
    // 0 stands for no run; going on would remove every delayed call made outside a run.
    if (run == 0) return;
    sequences_.EndRun(run);
    std::erase_if(calls_, [run](const DelayedCall& call) { return call.run == run; });
    // Calls of the batch now running have already left calls_. They are flagged and not erased,
    // because RunDueCalls is stepping through them by index.
    for (DelayedCall& call : dueCalls_)
        if (call.run == run) call.ended = true;
}

void Engine::RunDueCalls() {
    // The batch is a member so that EndRun can reach it while it runs.
    std::vector<DelayedCall>& due = dueCalls_;
    due.clear();
    // The predicate also sorts out the calls: those of vanished objects are dropped, those due are
    // moved to the batch, and the rest stay for a later frame.
    std::erase_if(calls_, [&](const DelayedCall& call) {
        if (!call.owner.Alive()) return true;
        if (call.arrangedFrame >= frame_ || clock_ + kClockTolerance < call.due) return false;
        due.push_back(call);
        return true;
    });
    // By due time; calls due within the clock's tolerance of each other are due at the same moment
    // (their delays were rounded to floats differently) and keep the order they were asked in.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    // A tolerance inside the first comparison would not give a consistent order, so groups are
    // formed after sorting. Each group is measured from its first call, so a chain of close calls
    // cannot stretch it beyond the tolerance.
    for (size_t first = 0; first < due.size();) {
        size_t end = first + 1;
        while (end < due.size() && due[end].due - due[first].due <= kClockTolerance) ++end;
        std::sort(due.begin() + first, due.begin() + end,
                  [](const DelayedCall& a, const DelayedCall& b) { return a.order < b.order; });
        first = end;
    }
    // By index, and copied: a call may end the run of a later one, or arrange new calls.
    for (size_t i = 0; i < due.size(); ++i) {
        const DelayedCall call = due[i];
        if (call.ended || !call.owner.Alive() || call.owner->MarkedForDestruction()) continue;
        // What the call arranges in turn then belongs to the same run, and EndRun ends it as well.
        currentRun_ = call.run;
        Guard(call.target, call.name, [&] { call.call(*call.target); });
        currentRun_ = 0;
    }
    due.clear();
}

void Engine::CallOperation(Behaviour& component, const OperationInfo& operation, const OperationArg& argument) {
    Guard(&component, operation.name, [&] { operation.invoke(component, argument); });
}

void Engine::CallHook(Behaviour& component, const char* hook, void (Behaviour::*method)()) {
    Guard(&component, hook, [&] { (component.*method)(); });
}

// A run begun inside the entry ends being current with it.
void Engine::Guard(Behaviour* component, const std::string& operation, const std::function<void()>& action) {
    // Entries can nest, so the caller's run is put back at the end and not set to 0.
    const std::uint64_t outer = currentRun_;
    try {
        action();
    } catch (const std::exception&) {
        // Only std::exception is caught. Without a component, as for input, there is no OnFault to
        // call and the fault is only logged.
        if (component) ReportFault(*component, operation, std::current_exception());
        else log_.WriteFault(operation + ": " + Describe(std::current_exception()));
    }
    currentRun_ = outer;
}

void Engine::ReportFault(Behaviour& component, const std::string& operation, std::exception_ptr fault) {
    log_.WriteFault(std::string(component.GetTypeName()) + "." + operation + " on \"" + component.Object().Path() +
                    "\": " + Describe(fault));
    // The first fault is already logged by now. One thrown by OnFault itself is logged without
    // calling OnFault again, so faults cannot loop.
    try {
        component.OnFault(operation);
    } catch (const std::exception& e) {
        log_.WriteFault(std::string(component.GetTypeName()) + ".OnFault on \"" + component.Object().Path() +
                        "\": " + e.what());
    }
}

// --- Destruction ---

void Engine::DestroyMarked() {
    std::vector<ObjectRef> marked;
    // Swapped out, so requests made while these objects are being destroyed wait for the next
    // pass.
    marked.swap(marked_);
    // Each parent gives up all its doomed children in one pass, so destroying many is linear.
    std::vector<SceneObject*> parents;  // in the order of the requests, so destruction order is stable
    std::unordered_map<SceneObject*, std::unordered_set<const SceneObject*>> byParent;
    for (const auto& ref : marked) {
        SceneObject* object = ref.GetOrNull();
        if (!object) continue;  // went with a parent
        auto [entry, added] = byParent.try_emplace(object->Parent());
        if (added) parents.push_back(object->Parent());
        entry->second.insert(object);
    }
    // Removed objects are held here until all parents are done. A parent in the list may itself be
    // doomed, and freeing it early would leave its pointer dangling.
    std::vector<std::unique_ptr<SceneObject>> doomed;
    for (SceneObject* parent : parents) {
        const auto& children = byParent[parent];
        auto& siblings = parent->children_;
        // The stable form keeps the remaining siblings in order, which is the order that searches,
        // hooks and ForEachObject follow.
        auto keep = std::stable_partition(siblings.begin(), siblings.end(),
                                          [&](const auto& c) { return !children.count(c.get()); });
        for (auto it = keep; it != siblings.end(); ++it) {
            (*it)->parent_ = nullptr;
            doomed.push_back(std::move(*it));
        }
        siblings.erase(keep, siblings.end());
    }
    DestroyNow(std::move(doomed));
}

void Engine::DestroyNow(std::unique_ptr<SceneObject> object) {
    std::vector<std::unique_ptr<SceneObject>> objects;
    // A null pointer leaves the list empty, and then nothing happens.
    if (object) objects.push_back(std::move(object));
    DestroyNow(std::move(objects));
}

// Everything of the objects and their children goes: sequences, delayed calls and tweens in one pass
// each, whatever the number of objects.
void Engine::DestroyNow(std::vector<std::unique_ptr<SceneObject>> objects) {
    if (objects.empty()) return;
    std::unordered_set<const Behaviour*> components;
    std::vector<SceneObject*> stack;
    for (const auto& o : objects) stack.push_back(o.get());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        for (const auto& c : object->Components()) {
            components.insert(c.get());
            Released(*c);
        }
        // The token is cleared while the object still exists, so references to it read as empty
        // before any memory goes.
        object->token_->object = nullptr;
        for (const auto& child : object->Children()) stack.push_back(child.get());
    }
    // Delayed calls hold raw component pointers, so everything that refers to these components is
    // dropped before the objects are freed below.
    sequences_.Forget(components);
    std::erase_if(calls_, [&](const DelayedCall& call) { return components.count(call.target) > 0; });
    tweener_.ForgetDestroyed();
    objects.clear();
}

}  // namespace sprout
