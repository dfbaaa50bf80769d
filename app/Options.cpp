/*
 * Turns the command line's words into an AppOptions, throwing a UsageError at the first thing it
 * cannot accept. One pass from left to right stores each option, with the readers checking the
 * form and range of numbers, sizes, screen names and renderers. Only after that pass is the mode
 * settled, so a second stage then refuses the options that do not belong to it. Nothing here
 * touches the disk: a missing script or pack shows up later, when the app runs.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "platform/Fault.h"
#include "platform/WebAddress.h"

namespace sprout {

namespace {
// Both bounds are included and share the type of the result, so callers pass matching types (1L
// with LONG_MAX) or name the type themselves, as the seeds do.
template <class Number>
Number ReadWhole(const std::string& option, const std::string& text, Number low, Number high) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no spaces and takes no plus sign, nor a minus for an unsigned type. The end
    // test refuses leftovers: "60fps" reads as 60 but stops at the "f". Empty text and numbers too
    // big for the type come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + QuotedCut(text) + "\"");
    return value;
}

// Splits at the first "x": "1280x800" gives "1280" and "800". An empty side, or a second "x" as in
// "1280x800x2", is then refused by ReadWhole.
ScreenSize ReadSize(const std::string& option, const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        throw UsageError(option + " needs WIDTHxHEIGHT, like 1280x800, not \"" + QuotedCut(text) + "\"");
    return {ReadWhole(option, text.substr(0, x), 1, kMaxScreenSide),
            ReadWhole(option, text.substr(x + 1), 1, kMaxScreenSide)};
}

// Screen names are layout file names: letters, digits and '_' only, so no name reaches another folder.
std::string ReadScreenName(const std::string& text) {
    // all_of is true for empty text, hence the separate test. The unsigned char matters too:
    // isalnum is undefined for the negative values a plain char may hold.
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
    if (!plain) throw UsageError("--screen needs a screen name like Alphabets, not \"" + QuotedCut(text) + "\"");
    return text;
}

RendererKind ReadRenderer(const std::string& option, const std::string& text) {
    if (text == "software") return RendererKind::Software;
    if (text == "gpu") return RendererKind::Gpu;
    throw UsageError(option + " needs software or gpu, not \"" + QuotedCut(text) + "\"");
}
}  // namespace

// Looks at every word without parsing, so help is found even beside options that ParseOptions
// would refuse, or where a value is expected.
bool HelpRequested(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

AppOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions options;
    std::vector<std::string> given;  // for the checks of what belongs to which mode
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Takes the next word whatever it looks like, even one starting with "--", and moves i
        // past it so that the loop does not read it as an option. `option` still refers to the
        // earlier word, so messages name the right one.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
            return args[++i];
        };
        // Only option words are recorded, never their values, so a file that happens to be named
        // "--fps" does not count as that option being given.
        given.push_back(option);
        // A repeated option overwrites its earlier value, and the later of --headless and --check
        // sets the mode.
        if (option == "--headless") options.mode = AppOptions::Mode::Headless;
        else if (option == "--check") options.mode = AppOptions::Mode::Check;
        else if (option == "--assets") options.assets = value();
        else if (option == "--screen") options.screen = ReadScreenName(value());
        else if (option == "--size") options.size = ReadSize(option, value());
        else if (option == "--fullscreen") options.fullscreen = true;
        else if (option == "--verbose") options.verbose = true;
        else if (option == "--seed") options.seed = ReadWhole<std::uint64_t>(option, value(), 0, UINT64_MAX);
        else if (option == "--frames") options.frames = ReadWhole(option, value(), 1L, LONG_MAX);
        else if (option == "--script") options.script = value();
        else if (option == "--events") options.events = value();
        else if (option == "--screenshots") options.screenshots = value();
        else if (option == "--out") options.out = value();
        else if (option == "--fps") options.fps = ReadWhole(option, value(), 1, kMaxFps);
        else if (option == "--renderer") options.renderer = ReadRenderer(option, value());
        else if (option == "--monkey") options.monkey = ReadWhole<std::uint64_t>(option, value(), 0, UINT64_MAX);
        else if (option == "--steps") options.steps = ReadWhole(option, value(), 1L, kMaxMonkeySteps);
        else if (option == "--store-address") {
            // RunApp skips its check of the pack's own store address when this one is given, so it
            // has to be checked here.
            options.storeAddress = value();
            if (!IsSafeWebAddress(*options.storeAddress))
                throw UsageError("--store-address needs an https address, not \"" + QuotedCut(*options.storeAddress) + "\"");
        } else throw UsageError("unknown option \"" + QuotedCut(option) + "\"");
    }

    // Reports the first match in the order of the list, not of the command line. Inside the
    // lambda, `options` is that list and hides the AppOptions outside.
    auto refuse = [&](std::initializer_list<const char*> options, const char* mode) {
        for (const char* o : options)
            if (std::find(given.begin(), given.end(), o) != given.end())
                throw UsageError(std::string(o) + " does not go with " + mode);
    };
    // Running after the loop lets the order of words not matter: "--fps 30 --headless" is accepted
    // just like "--headless --fps 30".
    switch (options.mode) {
        case AppOptions::Mode::Window:
            refuse({"--script", "--events", "--screenshots", "--out", "--fps", "--monkey", "--steps"},
                   "a window (add --headless)");
            break;
        case AppOptions::Mode::Headless:
            // --check is listed here and --headless under Check, so giving both is refused
            // whichever comes last.
            refuse({"--fullscreen", "--frames", "--renderer", "--verbose", "--check"}, "--headless");
            if (options.monkey) {
                refuse({"--script", "--screenshots", "--out", "--screen"}, "--monkey");
            } else {
                // --steps only sets the length of a monkey run; a replay is as long as its script.
                // An empty file name counts as missing.
                refuse({"--steps"}, "a replay (add --monkey SEED)");
                if (options.script.empty() || options.events.empty())
                    throw UsageError("--headless needs --script FILE and --events FILE, or --monkey SEED");
            }
            break;
        case AppOptions::Mode::Check:
            refuse({"--headless", "--fullscreen", "--frames", "--renderer", "--verbose", "--script", "--events",
                    "--screenshots", "--out",
                    "--fps", "--size", "--seed", "--screen", "--store-address", "--monkey", "--steps"},
                   "--check");
            break;
    }
    return options;
}

// Written by hand apart from the parser, so an option added to ParseOptions has to be added here
// and to the refusal lists as well.
const char* UsageText() {
    return "usage:\n"
           "  sprout [--assets DIR] [--size WxH] [--fullscreen] [--seed N] [--screen NAME]\n"
           "         [--store-address URL] [--frames N] [--renderer software|gpu] [--verbose]\n"
           "      the app in a window (Escape goes back to the home screen; closing the window quits);\n"
           "      without --renderer, SDL's software renderer where OpenGL would run on the CPU; faults are\n"
           "      written to the terminal, and with --verbose the debug log's other lines too\n"
           "  sprout --headless --script FILE --events FILE [--screenshots DIR] [--out DIR] [--fps N]\n"
           "         [--size WxH] [--seed N] [--assets DIR] [--screen NAME] [--store-address URL]\n"
           "      a replay without a window; a bad step exits with status 2; its dumps go under --out,\n"
           "      its screenshots under --screenshots (or --out), both the current folder otherwise\n"
           "  sprout --headless --monkey SEED [--steps N] [--events FILE] [--fps N] [--size WxH] [--seed N]\n"
           "         [--assets DIR]\n"
           "      random taps, holds, drags and resizes over every screen, checked after every step; a broken\n"
           "      rule prints the replay script that reproduces it and exits with status 1\n"
           "  sprout --check [--assets DIR]\n"
           "      checks every layout against the pack; exits with status 1 on a problem\n";
}

}  // namespace sprout
