#include "app/Monkey.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Replay.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {

namespace {

using Command = ReplayStep::Command;

// A session is a child's sitting: the app starts afresh after this many steps, or when it quits.
constexpr long kSessionSteps = 2000;
// Machine seconds one step may take before it counts as a hang (generous: sanitizer builds are slow).
constexpr auto kStepBudget = std::chrono::seconds(60);
// A screen may grow to three times the objects it began with, and this many more.
constexpr size_t kObjectHeadroom = 500;
// The sizes a resize picks from, in pixels per side.
constexpr int kSmallestSide = 64, kLargestSide = 3000;

std::uint64_t SessionSeed(std::uint64_t seed, long session) {
    // SplitMix64: neighbouring monkey seeds and sessions give unrelated app seeds.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(session) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool Usable(const SceneObject& o) { return o.ActiveInHierarchy() && !o.MarkedForDestruction(); }

// What a finger may aim at: enabled buttons, tap boxes, and images that take taps for a component of
// the app (the parents' button).
bool Tappable(const SceneObject& o) {
    if (!Usable(o)) return false;
    if (const auto* button = o.GetComponent<Button>()) return button->enabled;
    if (o.GetComponent<TapBox>()) return true;
    const auto* image = o.GetComponent<Image>();
    return image && image->enabled && image->takesTaps && o.Components().size() > 2;
}

// One session: a fresh app on its own host, driven by replay steps and checked after each.
class Session {
public:
    Session(const MonkeySettings& settings, std::uint64_t appSeed, const AppStarter& start, MonkeyFigures& figures)
        : settings_(settings),
          appSeed_(appSeed),
          host_(settings.fps, settings.size),
          engine_(host_, appSeed),
          figures_(figures),
          replay_(engine_, host_, {"monkey", "", {}, "", [this](const HostEvent& e) { unchecked_.push_back(e); }},
                  settings.events ? *settings.events : nullEvents_) {
        start(engine_);
    }

    // Runs a step and checks the rules; returns the first one broken, or "".
    std::string Run(const ReplayStep& step) {
        {
            std::lock_guard lock(scriptMutex_);
            script_ += FormatStep(step) + "\n";
        }
        long before = host_.Frame();
        replay_.Step(step);
        figures_.frames += host_.Frame() - before;
        ++figures_.steps;
        return Check();
    }

    bool Ended() const { return replay_.Ended(); }
    bool Quit() const { return host_.QuitRequested(); }
    Engine& GetEngine() { return engine_; }
    ScreenSize Screen() const { return host_.Screen(); }

    // The command line and the script that repeat this session up to its last step.
    std::string Reproduction(const std::string& problem) const {
        std::lock_guard lock(scriptMutex_);
        std::ostringstream out;
        out << "# " << problem << " after the last step; to see it again:\n"
            << "# sprout --headless --seed " << appSeed_ << " --size " << settings_.size.width << "x"
            << settings_.size.height << " --fps " << settings_.fps
            << " --script monkey.replay --events events.jsonl\n"
            << script_;
        return out.str();
    }

private:
    std::string Check() {
        // One walk of the scene counts the three players and every object.
        size_t objects = 0, clickPlayers = 0, effectsPlayers = 0, musicPlayers = 0;
        engine_.ForEachObject([&](SceneObject& o) {
            ++objects;
            if (o.MarkedForDestruction()) return;
            clickPlayers += o.Name() == "AudioObject";
            effectsPlayers += o.Name() == "EffectsPlayer";
            musicPlayers += o.Name() == "BgMusic";
        });
        for (auto [player, count] : {std::pair{"AudioObject", clickPlayers}, std::pair{"EffectsPlayer", effectsPlayers},
                                     std::pair{"BgMusic", musicPlayers}})
            if (count != 1) return std::to_string(count) + " objects \"" + player + "\" instead of one";
        std::vector<HostEvent> events;
        events.swap(unchecked_);
        for (const auto& e : events) {
            const std::string& kind = e.kind;
            if (kind == "screen") {
                ++figures_.screens[e.name];
                firstCount_ = 0;
            } else if (kind == "sound" && e.player == "BgMusic" && ++musicStarts_ > 1) {
                return "the music started a second time";
            } else if (kind == "url") {
                return "the address " + e.address + " was opened";
            } else if (kind == "fault") {
                // The real layouts break none of the screens' rules, so every fault line is a fault.
                return "a fault: " + e.text;
            }
        }
        if (firstCount_ == 0) firstCount_ = objects;
        size_t& most = figures_.mostObjects[engine_.ActiveScreenName()];
        most = std::max(most, objects);
        if (objects > 3 * firstCount_ + kObjectHeadroom)
            return std::to_string(objects) + " objects on " + engine_.ActiveScreenName() + ", which began with " +
                   std::to_string(firstCount_);
        if (SceneObject* popup = engine_.Find("RateUs_canvas"); popup && Usable(*popup))
            return "the rate-us popup is open: the parents' gate was passed";
        SceneObject* gate = engine_.FindPath("Canvas/Gate");
        bool gateOpen = gate && Usable(*gate);
        figures_.gateOpenings += gateOpen && !gateWasOpen_;
        gateWasOpen_ = gateOpen;
        return "";
    }

    const MonkeySettings& settings_;
    std::uint64_t appSeed_;
    HeadlessHost host_;
    Engine engine_;
    MonkeyFigures& figures_;
    std::ostream nullEvents_{nullptr};
    Replay replay_;
    mutable std::mutex scriptMutex_;  // the watchdog reads the script while a step runs
    std::string script_;
    std::vector<HostEvent> unchecked_;  // the events of the step running, checked after it
    long musicStarts_ = 0;
    size_t firstCount_ = 0;
    bool gateWasOpen_ = false;
};

// Ends the program with the reproduction when a step runs far longer than any step should.
class Watchdog {
public:
    Watchdog() : thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    // A step of `session` begins (null: none runs).
    void Begin(const Session* session) {
        std::lock_guard lock(mutex_);
        session_ = session;
        ++serial_;
        wake_.notify_one();
    }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            long serial = serial_;
            if (wake_.wait_for(lock, kStepBudget, [&] { return stopping_ || serial_ != serial; })) continue;
            if (!session_) continue;
            std::cerr << "sprout: monkey: a step ran for more than " << kStepBudget.count() << " s\n"
                      << session_->Reproduction("a step that does not end") << std::flush;
            std::_Exit(1);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    const Session* session_ = nullptr;
    long serial_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// The monkey's own choices, apart from the app's random numbers.
class Choices {
public:
    explicit Choices(std::uint64_t seed) : generator_(seed) {}
    // A whole number in [low, high].
    int Between(int low, int high) { return low + static_cast<int>(generator_() % (high - low + 1)); }
    bool Chance(double p) { return static_cast<double>(generator_() >> 11) * 0x1.0p-53 < p; }

    // The next thing the child does.
    ReplayStep Next(Engine& engine, ScreenSize screen, int fps) {
        double roll = static_cast<double>(generator_() >> 11) * 0x1.0p-53;
        // Durations are drawn in sixtieths of a second, so a child holds as long at any frame rate.
        auto seconds = [&](int low, int high) { return static_cast<double>(Between(low, high)) / 60; };
        if (roll < 0.35) return TapAt(Aim(engine, screen));
        if (roll < 0.55) return TapAt(Anywhere(screen));
        if (roll < 0.67) {
            Vec2 at = Chance(0.5) ? Aim(engine, screen) : Anywhere(screen);
            return {Command::Drag, 0, {}, {at.x, at.y, at.x, at.y, seconds(6, 200)}};
        }
        if (roll < 0.77) {
            Vec2 from = Anywhere(screen), to = Anywhere(screen);
            return {Command::Drag, 0, {}, {from.x, from.y, to.x, to.y, seconds(3, 60)}};
        }
        if (roll < 0.94) {
            const int frames = std::max(1, Between(1, 120) * fps / 60);
            return {Command::Frames, 0, {}, {static_cast<double>(frames)}};
        }
        if (roll < 0.97) return {Command::Back, 0, {}, {}};
        return {Command::Resize, 0, {}, {static_cast<double>(Between(kSmallestSide, kLargestSide)),
                                         static_cast<double>(Between(kSmallestSide, kLargestSide))}};
    }

private:
    static ReplayStep TapAt(Vec2 pixel) { return {Command::TapAt, 0, {}, {pixel.x, pixel.y}}; }
    Vec2 Anywhere(ScreenSize screen) {
        return {static_cast<float>(Between(0, screen.width - 1)), static_cast<float>(Between(0, screen.height - 1))};
    }
    // The centre of something that takes taps and is on the screen, in whole pixels.
    Vec2 Aim(Engine& engine, ScreenSize screen) {
        std::vector<Vec2> targets;
        engine.ForEachObject([&](SceneObject& o) {
            if (!Tappable(o)) return;
            Vec2 p = CenterPixel(engine, o);
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            p = {std::round(p.x), std::round(p.y)};
            if (p.x >= 0 && p.y >= 0 && p.x < screen.width && p.y < screen.height) targets.push_back(p);
        });
        if (targets.empty()) return Anywhere(screen);
        return targets[Between(0, static_cast<int>(targets.size()) - 1)];
    }

    std::mt19937_64 generator_;
};

}  // namespace

Monkey::Monkey(MonkeySettings settings, AppStarter start) : settings_(settings), start_(std::move(start)) {}

std::optional<MonkeyFailure> Monkey::Run(long steps) {
    Choices choices(settings_.seed);
    Watchdog watchdog;
    long done = 0;
    while (done < steps) {
        Session session(settings_, SessionSeed(settings_.seed, figures_.sessions), start_, figures_);
        ++figures_.sessions;
        for (long i = 0; i < kSessionSteps && done < steps && !session.Ended(); ++i, ++done) {
            // The app's first frame comes first: before it there is no home screen to check.
            ReplayStep step = i == 0 ? ReplayStep{Command::Frames, 0, {}, {1}}
                                     : choices.Next(session.GetEngine(), session.Screen(), settings_.fps);
            watchdog.Begin(&session);
            std::string problem = session.Run(step);
            watchdog.Begin(nullptr);
            // Quitting is behind the parents' gate: a child who quits has found a way out.
            if (problem.empty() && session.Quit()) problem = "the app quit";
            if (!problem.empty()) return MonkeyFailure{problem, session.Reproduction(problem)};
        }
    }
    return std::nullopt;
}

void Monkey::Report(std::ostream& out) const {
    const MonkeyFigures& f = figures_;
    out << "monkey " << settings_.seed << ": " << f.steps << " steps, " << f.frames << " frames ("
        << f.frames / settings_.fps / 60 << " min of play), " << f.sessions << " sessions, the parents' gate opened "
        << f.gateOpenings << " times\n";
    for (const auto& [screen, loads] : f.screens) {
        auto most = f.mostObjects.find(screen);
        out << "  screen " << screen << ": " << loads << " loads, at most "
            << (most == f.mostObjects.end() ? 0 : most->second) << " objects\n";
    }
}

}  // namespace sprout
