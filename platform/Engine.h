#pragma once
// The engine: screens by name, the scene tree with its persistent objects, and the frame loop that
// calls components, resumes timed sequences, runs delayed calls and advances tweens in a fixed order.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/ScreenBuilder.h"
#include "platform/Sequences.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

namespace sprout {

class Behaviour;
class Camera;

class Engine {
public:
    explicit Engine(Host& host, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Screens ---
    // Registers a screen built in code.
    void AddScreen(const std::string& name, ScreenBuilder builder);
    // Sets where screens without a registered builder come from.
    void SetScreenFinder(ScreenFinder finder) { finder_ = std::move(finder); }
    // Asks for a screen to replace the current one at the start of the next frame.
    void LoadScreen(const std::string& name);
    // The screen asked for and not loaded yet, or null.
    const std::string* PendingScreen() const { return pendingLoad_ ? &*pendingLoad_ : nullptr; }
    // The screen on show ("" before the first load).
    const std::string& ActiveScreenName() const { return screenName_; }
    // Every screen whose load was refused so far, by name, with the problem of its first refusal.
    const std::map<std::string, std::string>& RefusedScreens() const { return refusedScreens_; }
    // The root of the screen on show; its children are the screen's top-level objects.
    SceneObject& ScreenRoot() const { return *screenRoot_; }
    // The objects kept alive across loads, in the order they were kept.
    SceneObject& PersistentRoot() const { return *persistentRoot_; }

    // --- Objects ---
    // Creates an object at the top level of the screen.
    SceneObject& CreateObject(std::string name);
    // The active object of that name, persistent objects first, never one marked for destruction.
    SceneObject* Find(const std::string& name) const;
    // The object at a path from the screen's root ("Canvas/Letters/1"), or a persistent one by name.
    SceneObject* FindPath(const std::string& path) const;
    // Copies `original` with its components at a world pose, at the top level of the screen; the
    // copies' load hooks run before this returns.
    SceneObject& Copy(SceneObject& original, Vec3 position, Quat rotation);
    // Marks `object` and its children for destruction at the end of the frame.
    void Destroy(SceneObject& object);
    // Keeps a top-level object alive across screen loads.
    void KeepAcrossLoads(SceneObject& object);
    // Live instances of a component type, those marked for destruction included.
    size_t CountInstances(const std::string& typeName) const;
    // Calls `visit` for every object in tree order, persistent ones first.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    // The first camera of the active objects, or null.
    Camera* MainCamera() const;

    // --- Frame loop ---
    // Runs one frame at frame clock `clock` (seconds since the start).
    void RunFrame(double clock);
    // The frame clock of the frame running (or last run).
    double Clock() const { return clock_; }
    // The number of the frame running (or last run); the first frame is 0.
    long FrameNumber() const { return frame_; }
    // Queues an input action; it runs in the input step of the next frame, as component code.
    void QueueInput(std::function<void()> action);

    // --- Calls into component code ---
    // Each is an entry into component code: a fault is caught, logged with the component and the
    // operation, and ends only that call.
    // Arranges `operation` of `target` after `seconds`; an unknown operation is a fault.
    void Invoke(Behaviour& target, const std::string& operation, float seconds);
    // Arranges `call` on `target` after `seconds`, as a delayed operation named `name` in fault lines.
    void Invoke(Behaviour& target, std::string name, std::function<void(Behaviour&)> call, float seconds);
    // Calls a registered operation of `component` now (a button press, the back key).
    void CallOperation(Behaviour& component, const OperationInfo& operation, const OperationArg& argument);
    // Calls a hook of `component` now (a finger going down or up, a tap).
    void CallHook(Behaviour& component, const char* hook, void (Behaviour::*method)());

    // --- Runs ---
    // A run groups the timed sequences and delayed calls that one action set going, and those that
    // they set going in turn, so that a later action can end them all (see Behaviour::Restart).
    // Starts a new run; it is the current one until the entry into component code that began it returns.
    std::uint64_t BeginRun();
    // Ends the timed sequences and the delayed calls of run `run` (0, no run, ends nothing).
    void EndRun(std::uint64_t run);

    // --- Platform ---
    Host& GetHost() const { return host_; }
    DebugLog& Log() { return log_; }
    Random& GetRandom() { return random_; }
    Tweener& Tweens() { return tweener_; }
    const Tweener& Tweens() const { return tweener_; }
    // Timed sequences that have not ended.
    size_t RunningSequences() const { return sequences_.Running(); }
    // The name given to sequences that begin now (see Behaviour::StartSequence).
    const char* StartingSequenceName() const { return startingSequenceName_ ? startingSequenceName_ : "sequence"; }

private:
    friend class SceneObject;
    friend class SequenceNaming;
    friend class Sequences;
    friend SequenceRecord* BeginSequence(Behaviour& owner);
    friend void FinishSequence(SequenceRecord* record, std::exception_ptr fault);
    struct DelayedCall {
        ObjectRef owner;
        Behaviour* target;
        std::string name;
        std::function<void(Behaviour&)> call;
        double due;
        long arrangedFrame;
        std::uint64_t order;
        std::uint64_t run;
        bool ended = false;
    };

    // Runs `action` as an entry into component code: a fault is caught, logged and ends only it.
    void Guard(Behaviour* component, const std::string& operation, const std::function<void()>& action);
    // Writes the fault line for an operation of `component` ended by `fault` and lets the component
    // put back what the half-done operation held.
    void ReportFault(Behaviour& component, const std::string& operation, std::exception_ptr fault);
    void PerformLoad();
    // Keeps the screen on show and says why `name` was not loaded.
    void RefuseLoad(const std::string& name, const std::string& problem);
    void RunLoadHooks(SceneObject& object);
    void RunDueCalls();
    void DestroyMarked();
    void DestroyNow(std::unique_ptr<SceneObject> object);
    void DestroyNow(std::vector<std::unique_ptr<SceneObject>> objects);
    std::vector<Behaviour*> ActiveComponents() const;
    SceneObject& CopyTree(const SceneObject& original, SceneObject& parent,
                          std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);
    void Instantiated(Behaviour& component);
    void Released(Behaviour& component);

    Host& host_;
    DebugLog log_;
    Random random_;
    Sequences sequences_;
    Tweener tweener_;
    std::unique_ptr<SceneObject> persistentRoot_;
    std::unique_ptr<SceneObject> screenRoot_;
    std::map<std::string, ScreenBuilder> screens_;
    ScreenFinder finder_;
    std::string screenName_;
    std::optional<std::string> pendingLoad_;
    std::map<std::string, std::string> refusedScreens_;
    std::vector<std::function<void()>> input_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedCall> dueCalls_;  // the calls running in this frame's pass
    std::uint64_t callOrder_ = 0;
    std::uint64_t currentRun_ = 0;  // the run that what starts now joins; 0 for none
    std::uint64_t lastRun_ = 0;
    std::vector<ObjectRef> marked_;
    std::map<std::string, size_t> instances_;
    double clock_ = 0;
    long frame_ = -1;
    const char* startingSequenceName_ = nullptr;
    bool loading_ = false;  // a screen or a copy is being built: load hooks wait until it is complete
    bool drawing_ = false;  // the host draws the frame, with this camera
    Camera* drawingCamera_ = nullptr;
};

}  // namespace sprout
