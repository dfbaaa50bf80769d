/*
 * Turns each parsed step into calls on the engine, the pointer or the host, with RunStep choosing
 * the action. Simulated time moves on only in Frame(), which steps the host, flushes the events
 * and takes over the host's quit state; steps that need time call it in a loop and stop when it
 * returns false. Events reach the stream through Write, both from the host's sink and from Tap.
 * Once ended_ is set, Run and Step start no further step.
 */
#include "app/Replay.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/SceneDump.h"
#include "platform/Engine.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/ScreenSpace.h"

namespace sprout {

namespace {
constexpr double kClockEpsilon = 1e-9;

// A file of a step inside the folder given for it (the script's check keeps names inside).
std::string Inside(const std::string& folder, const std::string& name) { return (folder.empty() ? "." : folder) + "/" + name; }
}  // namespace

Replay::Replay(Engine& engine, HeadlessHost& host, ReplaySettings settings, std::ostream& events)
    : engine_(engine), host_(host), settings_(std::move(settings)), events_(events), pointer_(engine) {
    host_.SetEventSink([this](const HostEvent& event) { Write(event); });
}

// The sink holds this object's pointer, so it must be cleared here; the host is only referenced
// and must outlive the replay.
Replay::~Replay() { host_.SetEventSink(nullptr); }

void Replay::Run(const std::vector<ReplayStep>& steps) {
    for (const auto& step : steps) {
        if (ended_) break;
        RunStep(step);
    }
    FlushEvents();
}

void Replay::Step(const ReplayStep& step) {
    if (ended_) return;
    RunStep(step);
    FlushEvents();
}

bool Replay::Frame() {
    host_.Step(engine_);
    FlushEvents();
    // Assigned, not or-ed: a frame run after a `quit` step could set this back to false, so the
    // checks in Run and Step must come before any step.
    ended_ = host_.QuitRequested();
    return !ended_;
}

void Replay::RunStep(const ReplayStep& step) {
    using Command = ReplayStep::Command;
    const auto& n = step.numbers;
    switch (step.command) {
        case Command::Wait: {
            // Counted from the last frame run, not the next one: at 60 fps after frame 30 this is
            // 0.5, so a wait of 0.5 runs the frames whose clock is at most 1.0. The epsilon keeps
            // rounding from dropping the last of them.
            const double lastClock = static_cast<double>(host_.Frame()) / host_.Fps();
            while (host_.NextClock() <= lastClock + n[0] + kClockEpsilon && Frame()) {
            }
            break;
        }
        case Command::Frames:
            for (long i = 0; i < static_cast<long>(n[0]) && Frame(); ++i) {
            }
            break;
        case Command::Tap:
            Tap(CentreOf(step));
            break;
        case Command::TapAt:
            Tap({static_cast<float>(n[0]), static_cast<float>(n[1])});
            break;
        case Command::Drag:
            Drag({static_cast<float>(n[0]), static_cast<float>(n[1])},
                 {static_cast<float>(n[2]), static_cast<float>(n[3])}, n[4]);
            break;
        case Command::Screenshot: {
            // Made at the first screenshot and kept for later ones, so a script without any never
            // builds it.
            if (!screenshot_) screenshot_ = std::make_unique<Screenshot>(settings_.pack);
            try {
                screenshot_->Save(engine_, Inside(settings_.screenshots, step.text));
            } catch (const std::exception& e) {
                throw Failure(step, e.what());
            }
            break;
        }
        case Command::Dump: {
            const std::string file = Inside(settings_.dumps, step.text);
            std::ofstream out(file);
            out << DumpScene(engine_).dump(2) << "\n";
            out.close();  // a full disk shows when the last bytes are written
            if (!out) throw Failure(step, "cannot write " + QuotedCut(file));
            break;
        }
        case Command::Resize:
            host_.SetScreen({static_cast<int>(n[0]), static_cast<int>(n[1])});
            break;
        case Command::Back:
            GoBackHome(engine_);
            Frame();
            break;
        case Command::Quit:
            ended_ = true;
            break;
    }
}

Vec2 Replay::CentreOf(const ReplayStep& step) const {
    SceneObject* object = engine_.FindPath(step.text);
    if (!object) throw Failure(step, "no object at \"" + QuotedCut(step.text) + "\"");
    return CenterPixel(engine_, *object);
}

// The tap is written as of the frame that takes it, before what it causes there.
void Replay::Tap(Vec2 pixel) {
    pointer_.Press(0, pixel);
    pointer_.Release(0, pixel);
    HostEvent tap;
    // The frame that takes the tap has not run yet: after 30 frames the tap is stamped 31.
    tap.frame = host_.Frame() + 1;
    tap.t = host_.NextClock();
    tap.kind = "tap";
    tap.x = pixel.x;
    tap.y = pixel.y;
    Write(tap);
    Frame();
}

void Replay::Write(const HostEvent& event) {
    events_ << ToJsonLine(event) << "\n";
    if (settings_.onEvent) settings_.onEvent(event);
}

void Replay::Drag(Vec2 from, Vec2 to, double seconds) {
    pointer_.Press(0, from);
    if (!Frame()) return;
    // At 60 fps, 0.5 seconds gives 30 moves, plus one frame each for press and release. A duration
    // of 0 still gives one move, which lands on the end point.
    const long moves = std::max(1L, std::lround(seconds * host_.Fps()));
    for (long i = 1; i <= moves; ++i) {
        pointer_.Move(0, from + (to - from) * (static_cast<float>(i) / moves));
        if (!Frame()) return;
    }
    pointer_.Release(0, to);
    Frame();
}

void Replay::FlushEvents() { events_.flush(); }

ScriptError Replay::Failure(const ReplayStep& step, const std::string& problem) const {
    return ScriptError(settings_.scriptName, step.line, problem);
}

}  // namespace sprout
