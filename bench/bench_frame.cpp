// One frame of a busy screen: 1,000 objects, 200 running sequences and 200 pending delayed calls;
// and destroying many objects at once.
#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {
namespace {

class Busy : public Behaviour {
    SPROUT_COMPONENT(Busy)
public:
    void OnFirstFrame() override {
        StartSequence("Loop", &Busy::Loop);
        Invoke("Later", 3600);
    }
    void OnEveryFrame() override { ++frames_; }
    void Later() {}

private:
    Sequence Loop() {
        for (;;) co_await WaitSeconds{0.1};
    }
    int frames_ = 0;
};

class Idle : public Behaviour {
    SPROUT_COMPONENT(Idle)
public:
    void OnEveryFrame() override { ++frames_; }

private:
    int frames_ = 0;
};

SPROUT_REGISTER(Busy) { type.Operation("Later", &Busy::Later); }
SPROUT_REGISTER(Idle) {}

void OneFrame(benchmark::State& state) {
    HeadlessHost host;
    Engine engine(host);
    engine.AddScreen("Busy", [](SceneObject& root) {
        for (int group = 0; group < 100; ++group) {
            SceneObject& parent = root.AddChild("group" + std::to_string(group));
            for (int i = 0; i < 9; ++i) {
                SceneObject& o = parent.AddChild("item" + std::to_string(i));
                if (i < 2) o.AddComponent<Busy>();
                else o.AddComponent<Idle>();
            }
        }
    });
    engine.LoadScreen("Busy");
    host.Steps(engine, 2);
    for (auto _ : state) host.Step(engine);
    state.counters["sequences"] = static_cast<double>(engine.RunningSequences());
}
BENCHMARK(OneFrame)->Unit(benchmark::kMicrosecond);

// Destroying N siblings that each run a sequence and wait for a delayed call, in one frame: the time
// grows with N, not with N squared.
void DestroyMany(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HeadlessHost host;
    Engine engine(host);
    engine.AddScreen("Many", [count](SceneObject& root) {
        for (int i = 0; i < count; ++i) root.AddChild("item" + std::to_string(i)).AddComponent<Busy>();
    });
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadScreen("Many");
        host.Steps(engine, 2);
        state.ResumeTiming();
        for (size_t i = 0; i < engine.ScreenRoot().ChildCount(); ++i) engine.Destroy(engine.ScreenRoot().Child(i));
        host.Step(engine);
    }
}
BENCHMARK(DestroyMany)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout
