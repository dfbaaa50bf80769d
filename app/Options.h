#pragma once
// The command line of the sprout program.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/sdl/RendererChoice.h"

namespace sprout {

struct AppOptions {
    enum class Mode { Window, Headless, Check };
    Mode mode = Mode::Window;
    std::string assets;                        // the pack folder; "" for the one beside the program
    std::string screen = "InitialisingScene";  // the screen the app starts on
    ScreenSize size{1280, 800};
    bool fullscreen = false;
    std::optional<std::uint64_t> seed;        // none: a fresh seed in a window, 1 headless
    std::optional<std::string> storeAddress;  // overrides the pack's setting
    long frames = 0;                          // window: quit after that many frames (0: never)
    RendererKind renderer = RendererKind::Automatic;  // window: software, GPU, or chosen by the machine
    bool verbose = false;                     // window: the debug log's lines on the terminal too
    // Headless replays.
    std::string script;
    std::string events;
    std::string screenshots;
    std::string out;  // the folder of dumps (and of screenshots without --screenshots)
    int fps = 60;
    // The random tester: its seed (none: no monkey) and how many steps it takes.
    std::optional<std::uint64_t> monkey;
    long steps = 10000;
};

// The largest frame rate a replay may ask for.
inline constexpr int kMaxFps = 1000;
// The most steps a monkey may be asked for.
inline constexpr long kMaxMonkeySteps = 100'000'000;

// A command line that cannot be understood; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name; throws UsageError.
AppOptions ParseOptions(const std::vector<std::string>& args);
// True when the arguments ask for the usage text.
bool HelpRequested(const std::vector<std::string>& args);
// How to call the program.
const char* UsageText();

}  // namespace sprout
