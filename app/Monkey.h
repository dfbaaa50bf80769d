#pragma once
// The random tester: a child who taps, holds, drags, turns the tablet and presses the back key at
// random, on the real app without a window, in sessions of a few thousand steps. Half its taps aim
// at something that takes them (buttons, tap boxes, the parents' button), so it reaches every screen.
// Each step is a replay step, so the session so far is always a script that reproduces it. After
// every step it checks what must always hold: one click, one effects and one music player, the music
// started once, a bounded number of objects on each screen, no fault line (the real layouts break
// none of the screens' rules), no address opened, the parents' gate never passed, the app never quit, and no step
// that hangs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/Host.h"

namespace sprout {

class Engine;

// Builds a session's app on a fresh engine, as a replay starts it.
using AppStarter = std::function<void(Engine&)>;

struct MonkeySettings {
    std::uint64_t seed = 1;
    int fps = 60;
    ScreenSize size{1280, 800};
    std::ostream* events = nullptr;  // every session's events as JSON lines, or none
};

// What the monkey did and saw.
struct MonkeyFigures {
    long steps = 0;
    long frames = 0;
    long sessions = 0;
    long gateOpenings = 0;    // the parents' gate opened by a hold
    std::map<std::string, long> screens;       // loads by screen name
    std::map<std::string, size_t> mostObjects; // the most objects seen on each screen
};

// A rule that broke: what, and the replay that shows it.
struct MonkeyFailure {
    std::string problem;
    std::string reproduction;  // a command line and its script
};

class Monkey {
public:
    Monkey(MonkeySettings settings, AppStarter start);

    // Runs `steps` steps; returns the first broken rule, or none.
    std::optional<MonkeyFailure> Run(long steps);
    const MonkeyFigures& Figures() const { return figures_; }
    // The figures as lines of text.
    void Report(std::ostream& out) const;

private:
    MonkeySettings settings_;
    AppStarter start_;
    MonkeyFigures figures_;
};

}  // namespace sprout
