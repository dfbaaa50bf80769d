// The frame loop, lifecycles, look-ups, sequences, delayed calls and faults, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {
namespace {

// Shared record of what probes saw, in order.
std::vector<std::string> trace;

// A component that writes each hook into the trace and offers sequences and operations to test.
class Probe : public Behaviour {
    SPROUT_COMPONENT(Probe)
public:
    // Left unset except where a test needs it; UseOther and the copy test follow it to another
    // object.
    ObjectRef other;
    // Each hook writes its own word and the object's name, so one list of strings checks both
    // which hooks ran and in what order across objects.
    void OnLoad() override { trace.push_back("load " + Object().Name()); }
    void OnFirstFrame() override { trace.push_back("first " + Object().Name()); }
    void OnEveryFrame() override { trace.push_back("every " + Object().Name()); }
    // The frame number in the line, such as "mark a @6", lets a test check the exact frame a wait
    // or delayed call ended on.
    void Mark() { trace.push_back("mark " + Object().Name() + " @" + std::to_string(GetEngine().FrameNumber())); }
    void Fail() { throw Fault("broken"); }
    // Following a reference whose object is gone throws a Fault here, before anything reaches the
    // trace.
    void UseOther() { trace.push_back("other is " + other->Name()); }
    // Not registered: only a typed delayed call reaches it.
    void Unregistered() { trace.push_back("unregistered " + Object().Name()); }

    // "step1" is written before the first wait, so it appears as soon as the sequence is started;
    // the mark comes only after the wait.
    Sequence WaitThenMark(double seconds) {
        trace.push_back("step1");
        co_await WaitSeconds{seconds};
        Mark();
    }
    Sequence EndOfFrameMark() {
        co_await EndOfFrame{};
        Mark();
    }
    Sequence FailAfter(double seconds) {
        co_await WaitSeconds{seconds};
        throw Fault("sequence broke");
    }
    // Never finishes by itself: it ends only when its object goes. It waits before each mark, so
    // starting it writes nothing at once.
    Sequence Ticks() {
        for (;;) {
            co_await NextFrame{};
            Mark();
        }
    }
    using Behaviour::Invoke;
    using Behaviour::StartSequence;
    using Behaviour::Destroy;
    using Behaviour::KeepAcrossLoads;
    using Behaviour::Tween;
};

// Invoke with a string finds its method among these names and throws a Fault for a name that is
// missing, so an operation that tests call by name has to be listed here.
SPROUT_REGISTER(Probe) {
    type.Field("other", &Probe::other)
        .Operation("Mark", &Probe::Mark)
        .Operation("Fail", &Probe::Fail)
        .Operation("UseOther", &Probe::UseOther);
}

// Moves its object to the persistent root as it loads, as a screen's sound objects may.
class KeepOnLoad : public Behaviour {
    SPROUT_COMPONENT(KeepOnLoad)
public:
    // Moving the object inside its own load hook changes the parent's list of children while the
    // load hooks are still being run over it.
    void OnLoad() override { KeepAcrossLoads(Object()); }
};

SPROUT_REGISTER(KeepOnLoad) {}

// An action that sets going a sequence and a delayed call that starts another, as a lesson's choice does;
// each new action ends what the one before set going.
class Chooser : public Behaviour {
    SPROUT_COMPONENT(Chooser)
public:
    // Names the run that Restart ends and begins anew. Sequences and delayed calls arranged after
    // the Restart belong to that run, and so does what those delayed calls start in turn.
    Timeline choice;
    // Counts the choices made and numbers each run, so that trace lines tell an earlier run's work
    // from a later one's.
    int chosen = 0;
    void Choose() {
        // Has to come before the two calls below: whatever is arranged after it belongs to the new
        // run, while the earlier run's sequences and waiting calls end here.
        Restart(choice);
        const int mine = ++chosen;
        StartSequence("Mark", &Chooser::MarkAfter, mine, 0.5);
        // The tick sequence does not exist yet when Choose returns. A restart within the next 0.2
        // s must therefore cancel this waiting call, and a later one must end the sequence it
        // started.
        Invoke("StartTicks", 0.2f);
    }
    // Reads the number when the delayed call runs, not when it was arranged. The two agree because
    // a newer choice cancels the older run's waiting call.
    void StartTicks() { StartSequence("Ticks", &Chooser::Ticks, chosen); }
    Sequence MarkAfter(int which, double seconds) {
        co_await WaitSeconds{seconds};
        trace.push_back("mark " + std::to_string(which));
    }
    Sequence Ticks(int which) {
        for (;;) {
            co_await NextFrame{};
            trace.push_back("tick " + std::to_string(which));
        }
    }
    // Restarts its own run from inside one of the run's sequences.
    Sequence RestartFromInside() {
        co_await NextFrame{};
        // Ends the run this very sequence belongs to. The code still goes on to the next co_await,
        // so the first trace line below is written and the second is not.
        Restart(choice);
        trace.push_back("went on to its wait");
        co_await NextFrame{};
        trace.push_back("resumed after its run ended");
    }
    void Fail() { throw Fault("broken"); }
    Sequence FailLater() {
        co_await NextFrame{};
        throw Fault("broke later");
    }
    // Called with the name of the sequence or operation that faulted. For "Fail" it throws in
    // turn, which lets a test see that a fault inside this hook is logged as well; for "FailLater"
    // it returns normally.
    void OnFault(const std::string& operation) override {
        trace.push_back("put back after " + operation);
        if (operation == "Fail") throw Fault("could not put it back");
    }
    using Behaviour::Restart;
    using Behaviour::StartSequence;
};

SPROUT_REGISTER(Chooser) {
    type.Operation("Choose", &Chooser::Choose).Operation("StartTicks", &Chooser::StartTicks).Operation("Fail", &Chooser::Fail);
}

// Counts the frames drawn, to check that end-of-frame waits come after drawing.
class DrawCountingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    // Takes the place of real drawing with a trace line, so the order of drawing and hooks can be
    // compared in one list.
    void Draw(Engine&) override { trace.push_back("draw"); }
};

struct EngineTest : ::testing::Test {
    // The trace is a global shared by all tests in the file, so lines from an earlier test would
    // otherwise show up in this one.
    void SetUp() override { trace.clear(); }
    // Loads a screen built by `build` and runs its first frame.
    void Open(ScreenBuilder build) {
        engine.AddScreen("Test", std::move(build));
        engine.LoadScreen("Test");
        // This first step is frame 0; the next one a test takes is frame 1, which is why many
        // expected marks end in "@1".
        host.Step(engine);
    }
    // Follows both pointers unchecked, so the named object must be active, not marked for
    // destruction, and carry a Probe.
    Probe& ProbeOn(const std::string& name) { return *engine.Find(name)->GetComponent<Probe>(); }
    // Must stay declared before the engine, which is built from it: members are initialised in
    // order of declaration and destroyed in reverse.
    HeadlessHost host;
    Engine engine{host};
};

TEST_F(EngineTest, HooksRunInTreeOrderLoadsBeforeFirstFrames) {
    Open([](SceneObject& root) {
        auto& a = root.AddChild("a");
        a.AddComponent<Probe>();
        a.AddChild("a1").AddComponent<Probe>();
        root.AddChild("b").AddComponent<Probe>();
        auto& hidden = root.AddChild("hidden");
        hidden.AddComponent<Probe>();
        // Inactive from the start, so this object has a component but gets none of the three hooks
        // on the first frame.
        hidden.SetActive(false);
    });
    EXPECT_EQ(trace, (std::vector<std::string>{"load a", "load a1", "load b", "first a", "first a1", "first b",
                                               "every a", "every a1", "every b"}));
    trace.clear();
    // Engine's Find passes over inactive objects, so the hidden one is reached by path from the
    // parent of "a".
    engine.Find("a")->Parent()->FindPath("hidden")->SetActive(true);
    // Activation runs the load hook inside the SetActive call, with no frame needed; the
    // first-frame hook waits for the next step.
    EXPECT_EQ(trace, std::vector<std::string>{"load hidden"});
    host.Step(engine);
    EXPECT_EQ(trace, (std::vector<std::string>{"load hidden", "first hidden", "every a", "every a1", "every b",
                                               "every hidden"}));
}

TEST_F(EngineTest, FindSeesActiveObjectsPersistentFirstNeverMarked) {
    Open([](SceneObject& root) {
        root.AddChild("Music").AddComponent<Probe>();
        root.AddChild("off").SetActive(false);
        root.AddChild("parentOff").AddChild("child");
    });
    SceneObject* original = engine.Find("Music");
    // From here "Music" lives under the persistent root and survives the reload below, while the
    // screen's builder makes a second object of the same name.
    ProbeOn("Music").KeepAcrossLoads(*original);
    engine.ScreenRoot().FindPath("parentOff")->SetActive(false);
    EXPECT_EQ(engine.Find("off"), nullptr);
    EXPECT_EQ(engine.Find("child"), nullptr) << "a child of an inactive parent is not found";

    // The screen loads again: its fresh "Music" copy is found only after the persistent one.
    engine.LoadScreen("Test");
    host.Step(engine);
    EXPECT_EQ(engine.Find("Music"), original);
    EXPECT_NE(engine.ScreenRoot().FindPath("Music"), original);

    // Only marks the object. No frame is run before the next look-up, so Find must already pass
    // over it and reach the screen's own copy.
    ProbeOn("Music").Destroy(*original);
    EXPECT_EQ(engine.Find("Music"), engine.ScreenRoot().FindPath("Music")) << "marked objects are skipped";
}

TEST_F(EngineTest, InstanceCountIncludesObjectsMarkedForDestruction) {
    Open([](SceneObject& root) {
        root.AddChild("a").AddComponent<Probe>();
        root.AddChild("b").AddComponent<Probe>();
    });
    EXPECT_EQ(engine.CountInstances("Probe"), 2u);
    // Destroy can be called from one object's component on another. The count stays at 2 until the
    // next step removes the marked object, then falls to 1.
    ProbeOn("a").Destroy(*engine.Find("b"));
    EXPECT_EQ(engine.CountInstances("Probe"), 2u);
    host.Step(engine);
    EXPECT_EQ(engine.CountInstances("Probe"), 1u);
}

TEST_F(EngineTest, MarkedObjectGetsNoFurtherHooks) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    ProbeOn("a").Destroy(*engine.Find("a"));
    // Drops the lines of the first frame, so that any hook still given to the marked object would
    // be the only thing in the trace.
    trace.clear();
    host.Step(engine);
    EXPECT_TRUE(trace.empty());
}

TEST_F(EngineTest, SequenceFirstStepRunsInsideTheStartingCall) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    trace.clear();
    ProbeOn("a").StartSequence("WaitThenMark", &Probe::WaitThenMark, 1.0);
    // No step is run between the start and this check, so the line can only have come from inside
    // StartSequence.
    EXPECT_EQ(trace, std::vector<std::string>{"step1"});
}

// A wait started on frame 0 resumes on the first frame whose clock has passed it.
TEST(EngineTiming, WaitResumesOnTheFirstFrameAtOrPastItsTime) {
    // The expected frame is the wait times the frame rate, rounded up to a whole frame: 0.3 s at
    // 60 fps is 18, while 0.31 s is 18.6 and so 19. A wait of zero still gives frame 1, since a
    // wait does not resume in the frame it started on.
    struct Case {
        int fps;
        double seconds;
        long frame;
    } cases[] = {{60, 0.3, 18}, {30, 0.3, 9}, {60, 1.0, 60}, {60, 0.31, 19}, {60, 0.0, 1}};
    for (auto c : cases) {
        trace.clear();
        HeadlessHost host(c.fps);
        Engine engine(host);
        engine.AddScreen("T", [](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
        engine.LoadScreen("T");
        host.Step(engine);
        engine.Find("a")->GetComponent<Probe>()->StartSequence("WaitThenMark", &Probe::WaitThenMark, c.seconds);
        // The longest wait in the table needs 60 frames, so 70 steps are enough for every case.
        host.Steps(engine, 70);
        // Takes the first line that starts with "mark", since the hooks' lines and "step1" come
        // before it.
        auto mark = std::find_if(trace.begin(), trace.end(), [](const std::string& t) { return t.starts_with("mark"); });
        ASSERT_NE(mark, trace.end());
        EXPECT_EQ(*mark, "mark a @" + std::to_string(c.frame)) << c.fps << " fps, " << c.seconds << " s";
    }
}

TEST(EngineTiming, EndOfFrameWaitResumesAfterDrawing) {
    trace.clear();
    DrawCountingHost host;
    Engine engine(host);
    engine.AddScreen("T", [](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    engine.LoadScreen("T");
    host.Step(engine);
    trace.clear();
    engine.Find("a")->GetComponent<Probe>()->StartSequence("EndOfFrameMark", &Probe::EndOfFrameMark);
    host.Step(engine);
    // The number shows that the wait ends within the frame it was waiting in: after the hooks and
    // the drawing of frame 1, not at the start of frame 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"every a", "draw", "mark a @1"}));
}

TEST_F(EngineTest, DelayedCallsNeverRunInsideTheArrangingCallAndKeepTheirOrder) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    Probe& a = ProbeOn("a");
    trace.clear();
    // A delay of zero means the next frame, not now. Both calls are due together, and in that
    // frame they follow the every-frame hook.
    a.Invoke("Mark", 0);
    a.Invoke("Mark", 0);
    EXPECT_TRUE(trace.empty());
    host.Step(engine);
    EXPECT_EQ(trace, (std::vector<std::string>{"every a", "mark a @1", "mark a @1"}));
    // An unknown name is refused when the call is arranged, so the mistake surfaces at the caller
    // instead of in a log a second later.
    EXPECT_THROW(a.Invoke("NoSuchOperation", 1), Fault);
}

// A typed call is a delayed call as the named one is: it joins the same queue in request order, and
// its fault ends only it; it needs no registration, and a method of another type is refused.
TEST_F(EngineTest, TypedDelayedCallsQueueWithNamedOnesAndFaultAlike) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    Probe& a = ProbeOn("a");
    trace.clear();
    // All four calls fall due at 0.1 s, which is frame 6 at 60 fps. The third one throws, and the
    // fourth must still run in the same frame.
    a.Invoke(&Probe::Unregistered, 0.1f);
    a.Invoke("Mark", 0.1f);
    a.Invoke(&Probe::Fail, 0.1f);
    a.Invoke(&Probe::Mark, 0.1f);
    host.RunFor(engine, 0.2);
    std::erase_if(trace, [](const std::string& t) { return t.rfind("every", 0) == 0; });
    EXPECT_EQ(trace, (std::vector<std::string>{"unregistered a", "mark a @6", "mark a @6"}));
    // A method pointer carries no registered name, so the log line says "delayed call" where a
    // named call would show its operation.
    EXPECT_EQ(engine.Log().Faults(), std::vector<std::string>{"Probe.delayed call on \"a\": broken"});
    // The method belongs to KeepOnLoad while the component is a Probe, so the call is refused at
    // once and never queued.
    EXPECT_THROW(a.Invoke(&KeepOnLoad::OnLoad, 0), Fault);
}

// 0.1 s + 0.2f and 0.2 s + 0.1f are the same moment, though the floats round them apart.
TEST_F(EngineTest, DelayedCallsDueAtTheSameMomentRunInRequestOrder) {
    Open([](SceneObject& root) {
        root.AddChild("a").AddComponent<Probe>();
        root.AddChild("b").AddComponent<Probe>();
    });
    host.Steps(engine, 6);  // frame 6: 0.1 s
    // Due at 0.1 + 0.2 = 0.3 s, which is frame 18.
    ProbeOn("a").Invoke("Mark", 0.2f);
    host.Steps(engine, 6);  // 0.2 s
    // Asked for at 0.2 s, so also due at 0.3 s on frame 18, but requested later and therefore run
    // after the mark of "a". The next call is due at 0.25 s and runs first, on frame 15, although
    // it was requested last.
    ProbeOn("b").Invoke("Mark", 0.1f);
    ProbeOn("b").Invoke("Mark", 0.05f);
    trace.clear();
    host.Steps(engine, 6);
    std::erase_if(trace, [](const std::string& t) { return t.rfind("every", 0) == 0; });
    EXPECT_EQ(trace, (std::vector<std::string>{"mark b @15", "mark a @18", "mark b @18"}));
}

// A hook that moves its object out of the tree being loaded leaves no sibling without its hooks.
TEST_F(EngineTest, ALoadHookThatMovesItsObjectSkipsNoSibling) {
    Open([](SceneObject& root) {
        root.AddChild("kept").AddComponent<KeepOnLoad>();
        root.AddChild("b").AddComponent<Probe>();
        root.AddChild("c").AddComponent<Probe>();
    });
    // "kept" has left the screen's tree during its load hook. A walk by index over the shrinking
    // list would then step past "b", so the two checks below ask for exactly one load line each.
    EXPECT_EQ(engine.PersistentRoot().ChildCount(), 1u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "load b"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "load c"), 1);
}

// Many objects go at once with everything they had; the others stay, in their order.
TEST_F(EngineTest, DestroyingManySiblingsKeepsTheOthersInOrder) {
    Open([](SceneObject& root) {
        for (int i = 0; i < 300; ++i) root.AddChild(std::to_string(i)).AddComponent<Probe>();
    });
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = *engine.FindPath(std::to_string(i));
        Probe& p = *o.GetComponent<Probe>();
        // Each object gets one of everything that must go with it: a sequence, a waiting call and
        // a running tween.
        p.StartSequence("Ticks", &Probe::Ticks);
        p.Invoke("Mark", 0.5f);
        p.Tween(o).MoveTo({1, 0, 0}).Over(2).Start();
        // Keeps the multiples of three, 0 to 297, which leaves 100 objects; child i is then the
        // one named 3 * i.
        if (i % 3) p.Destroy(o);
    }
    host.Step(engine);
    ASSERT_EQ(engine.ScreenRoot().ChildCount(), 100u);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(engine.ScreenRoot().Child(i).Name(), std::to_string(3 * i));
    EXPECT_EQ(engine.CountInstances("Probe"), 100u);
    EXPECT_EQ(engine.RunningSequences(), 100u);
    EXPECT_EQ(engine.Tweens().Running(), 100u);
    trace.clear();
    // The clear came after frame 1, so this covers frames 2 to 31: 30 ticks for each object, plus
    // the delayed call due at 0.5 s on frame 30.
    host.RunFor(engine, 0.5);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& t) { return t.rfind("mark", 0) == 0; }),
              100 * 31) << "30 ticks and one delayed call each";
}

TEST_F(EngineTest, DestroyingAnObjectEndsItsSequencesAndDelayedCalls) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    Probe& a = ProbeOn("a");
    a.StartSequence("Ticks", &Probe::Ticks);
    a.Invoke("Mark", 0.5f);
    // The component destroys the object it sits on, while a sequence and a call of its own are
    // still waiting.
    a.Destroy(a.Object());
    host.Step(engine);
    EXPECT_EQ(engine.RunningSequences(), 0u);
    trace.clear();
    // Runs well past the 0.5 s at which the delayed call would have come due.
    host.RunFor(engine, 1.0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(EngineTest, AFaultEndsOnlyItsOwnSequenceWithOneLogLine) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    Probe& a = ProbeOn("a");
    a.StartSequence("FailAfter", &Probe::FailAfter, 0.1);
    a.StartSequence("Ticks", &Probe::Ticks);
    host.RunFor(engine, 0.5);
    ASSERT_EQ(engine.Log().Faults().size(), 1u);
    // The line is made of the component type, the name given to StartSequence, the object's name
    // and the fault's message.
    EXPECT_EQ(engine.Log().Faults()[0], "Probe.FailAfter on \"a\": sequence broke");
    EXPECT_EQ(engine.RunningSequences(), 1u);
    EXPECT_EQ(trace.back(), "mark a @" + std::to_string(host.Frame())) << "the ticking sequence ran on";
}

TEST_F(EngineTest, AFaultInADelayedCallIsLoggedAndTheFrameGoesOn) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    // Both calls are due on frame 1, the failing one first, so the mark shows that the fault did
    // not stop the rest of the queue.
    ProbeOn("a").Invoke("Fail", 0);
    ProbeOn("a").Invoke("Mark", 0);
    host.Step(engine);
    EXPECT_EQ(engine.Log().Faults(), std::vector<std::string>{"Probe.Fail on \"a\": broken"});
    EXPECT_EQ(trace.back(), "mark a @1");
}

TEST_F(EngineTest, ADestroyedReferenceFaultsInsteadOfCrashing) {
    Open([](SceneObject& root) {
        root.AddChild("a").AddComponent<Probe>();
        root.AddChild("b");
    });
    Probe& a = ProbeOn("a");
    // Taken while "b" is still there. After the step below has removed the object, the reference
    // reports that it is not alive.
    a.other = engine.Find("b")->Ref();
    a.Destroy(*engine.Find("b"));
    host.Step(engine);
    EXPECT_FALSE(a.other.Alive());
    a.Invoke("UseOther", 0);
    host.Step(engine);
    EXPECT_EQ(engine.Log().Faults(), std::vector<std::string>{"Probe.UseOther on \"a\": reference to a destroyed scene object"});
}

TEST_F(EngineTest, UnknownScreenWritesOneFaultAndTheScreenStays) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Probe>(); });
    // An unknown name does not throw to the caller: the fault goes to the log, and the current
    // screen and its objects remain.
    engine.LoadScreen("Nowhere");
    host.Step(engine);
    EXPECT_EQ(engine.ActiveScreenName(), "Test");
    EXPECT_NE(engine.Find("a"), nullptr);
    EXPECT_EQ(engine.Log().Faults().size(), 1u);
}

TEST_F(EngineTest, ACopyHasItsOwnComponentsAndReferencesIntoItself) {
    Open([](SceneObject& root) {
        auto& templ = root.AddChild("Template");
        auto& probe = templ.AddComponent<Probe>();
        probe.other = templ.AddChild("Badge").Ref();
        // The template is inactive before the first frame, so its own Probe never runs a load hook
        // and adds nothing to the trace.
        templ.SetActive(false);
        root.AddChild("outside");
    });
    SceneObject& templ = *engine.ScreenRoot().FindPath("Template");
    trace.clear();
    SceneObject& copy = engine.Copy(templ, {1, 2, 0}, Identity());
    // The copy of an inactive template starts inactive too, and its load hook runs only here. It
    // keeps the template's name, hence "load Template".
    copy.SetActive(true);
    EXPECT_EQ(trace, std::vector<std::string>{"load Template"});
    EXPECT_EQ(copy.Position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(&copy.GetComponent<Probe>()->other.Get(), &copy.Child(0));
    EXPECT_EQ(&templ.GetComponent<Probe>()->other.Get(), &templ.Child(0));
}

// What an entry into component code does, as a button press would.
void Press(Engine& engine, HeadlessHost& host, Chooser& chooser, const char* operation) {
    // The result is followed without a check, so the operation has to be a registered one.
    const OperationInfo* info = chooser.Type().FindOperation(operation);
    // The lambda holds references to the engine and the component; the step right below runs it,
    // before this function returns.
    engine.QueueInput([&engine, &chooser, info] { engine.CallOperation(chooser, *info, {}); });
    host.Step(engine);
}

long Count(const std::vector<std::string>& lines, const std::string& line) {
    // Compares whole lines, so "tick 1" does not also count "tick 12".
    return std::count(lines.begin(), lines.end(), line);
}

TEST_F(EngineTest, ARestartEndsWhatTheEarlierRunSetGoingAndNothingElse) {
    Open([](SceneObject& root) {
        root.AddChild("a").AddComponent<Chooser>();
        root.AddChild("b").AddComponent<Chooser>();
    });
    Chooser& a = *engine.Find("a")->GetComponent<Chooser>();
    Chooser& b = *engine.Find("b")->GetComponent<Chooser>();
    // Each press takes one step: "a" chooses on frame 1 and "b" on frame 2. Their first marks
    // would come on frames 31 and 32, after the second press.
    Press(engine, host, a, "Choose");
    Press(engine, host, b, "Choose");
    host.RunFor(engine, 0.3);  // both delayed calls have started their ticks
    ASSERT_GT(Count(trace, "tick 1"), 0) << "a's and b's ticks";
    trace.clear();
    Press(engine, host, a, "Choose");  // a's second choice
    // The press was frame 21 and this runs to frame 81. The ticks of "b" cover 21 to 81, which is
    // 61. The delayed call of "a" runs on frame 33 and its ticks go from 34 to 81, which is 48.
    host.RunFor(engine, 1.0);
    EXPECT_EQ(Count(trace, "mark 1"), 1) << "only b's first mark";
    EXPECT_EQ(Count(trace, "tick 1"), 61) << "only b's first ticks, one a frame from the press on";
    EXPECT_EQ(Count(trace, "mark 2"), 1);
    EXPECT_EQ(Count(trace, "tick 2"), 60 - 12) << "a's new ticks, from its delayed call at 0.2 s";
    EXPECT_EQ(engine.RunningSequences(), 2u) << "the two tickers; a's ended ones were swept";
}

TEST_F(EngineTest, ASequenceThatEndsItsOwnRunStopsAtItsNextWait) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Chooser>(); });
    Chooser& a = *engine.Find("a")->GetComponent<Chooser>();
    engine.QueueInput([&a] {
        // Begins a run first, so that the sequence started next belongs to it and is ended by its
        // own Restart.
        a.Restart(a.choice);
        a.StartSequence("RestartFromInside", &Chooser::RestartFromInside);
    });
    host.Steps(engine, 5);
    EXPECT_EQ(trace, std::vector<std::string>{"went on to its wait"});
    EXPECT_EQ(engine.RunningSequences(), 0u);
}

TEST_F(EngineTest, AFaultLetsTheComponentPutBackWhatItHeldAndAFaultThereIsLoggedToo) {
    Open([](SceneObject& root) { root.AddChild("a").AddComponent<Chooser>(); });
    Chooser& a = *engine.Find("a")->GetComponent<Chooser>();
    engine.QueueInput([&a] { a.StartSequence("FailLater", &Chooser::FailLater); });
    // The sequence starts on the first of these steps and throws on the second, so its fault is
    // logged before "Fail" is pressed.
    host.Steps(engine, 3);
    Press(engine, host, a, "Fail");
    EXPECT_EQ(trace, (std::vector<std::string>{"put back after FailLater", "put back after Fail"}));
    // The fault thrown inside OnFault gets its own line, after the one that caused the hook to be
    // called.
    EXPECT_EQ(engine.Log().Faults(), (std::vector<std::string>{"Chooser.FailLater on \"a\": broke later",
                                                              "Chooser.Fail on \"a\": broken",
                                                              "Chooser.OnFault on \"a\": could not put it back"}));
}

TEST(ParseInt, FollowsTheStandardConversion) {
    EXPECT_EQ(ParseInt("0"), 0);
    EXPECT_EQ(ParseInt(" 25 "), 25);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("-12"), -12);
    EXPECT_EQ(ParseInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(ParseInt("-2147483648"), -2147483647 - 1);
    // Spaces around a number are accepted, but not between sign and digits. 2147483648 is one
    // above the largest int, and the last entry is too large even for 64 bits.
    for (const char* bad : {"", " ", "A", "1a", "1.5", "2147483648", "- 1", "99999999999999999999"})
        EXPECT_THROW(ParseInt(bad), Fault) << '"' << bad << '"';
}

}  // namespace
}  // namespace sprout
