// The tween step of one frame: 1,000 running tweens advanced once.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {
namespace {

constexpr int kTweens = 1000;

// Advances `engine`'s tweens one frame at a time, 60 frames a second, for as long as measured.
void AdvanceFrames(benchmark::State& state, Engine& engine) {
    double clock = 0;
    for (auto _ : state) {
        clock += 1.0 / 60;
        engine.Tweens().Advance(clock);
    }
    state.counters["tweens"] = static_cast<double>(engine.Tweens().Running());
}

// Moves only: the commonest request, one per object.
void AdvanceMoves(benchmark::State& state) {
    HeadlessHost host;
    Engine engine(host);
    for (int i = 0; i < kTweens; ++i) {
        SceneObject& o = engine.CreateObject("o" + std::to_string(i));
        TweenRequest(engine.Tweens(), o).MoveTo({1, 2, 0}).Over(0.5f).Looping(LoopMode::PingPong).Start();
    }
    AdvanceFrames(state, engine);
}
BENCHMARK(AdvanceMoves)->Unit(benchmark::kMicrosecond);

// Every kind side by side on 250 objects, the way the motion effects mix them.
void AdvanceEveryKind(benchmark::State& state) {
    HeadlessHost host;
    Engine engine(host);
    for (int i = 0; i < kTweens / 4; ++i) {
        SceneObject& o = engine.CreateObject("o" + std::to_string(i));
        auto on = [&] { return TweenRequest(engine.Tweens(), o); };
        on().MoveTo({1, 2, 0}).Over(0.25f).Looping(LoopMode::PingPong).Start();
        on().ScaleFrom({1, 1.3f, 0}).OnlyAxes(kAxisX | kAxisY).AtSpeed(3).WithEase(Ease::InBounce).Looping(LoopMode::Loop).Start();
        on().RotateBy({0, 0, -350}).Over(1.5f).Looping(LoopMode::Loop).Start();
        on().ShakePosition({0.1f, 0.1f, 0}).Over(0.7f).Looping(LoopMode::Loop).Start();
    }
    AdvanceFrames(state, engine);
}
BENCHMARK(AdvanceEveryKind)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sprout
