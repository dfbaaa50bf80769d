#include "app/Options.h"

#include <algorithm>
#include <charconv>

#include "platform/WebAddress.h"

namespace sprout {

namespace {
template <class Number>
Number ReadWhole(const std::string& option, const std::string& text, Number low) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low)
        throw UsageError(option + " needs a whole number of at least " + std::to_string(low) + ", not \"" + text +
                         "\"");
    return value;
}

ScreenSize ReadSize(const std::string& option, const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError(option + " needs WIDTHxHEIGHT, like 1280x800, not \"" + text + "\"");
    return {ReadWhole(option, text.substr(0, x), 1), ReadWhole(option, text.substr(x + 1), 1)};
}

RendererKind ReadRenderer(const std::string& option, const std::string& text) {
    if (text == "software") return RendererKind::Software;
    if (text == "gpu") return RendererKind::Gpu;
    throw UsageError(option + " needs software or gpu, not \"" + text + "\"");
}
}  // namespace

bool HelpRequested(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

AppOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions options;
    std::vector<std::string> given;  // for the checks of what belongs to which mode
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
            return args[++i];
        };
        given.push_back(option);
        if (option == "--headless") options.mode = AppOptions::Mode::Headless;
        else if (option == "--check") options.mode = AppOptions::Mode::Check;
        else if (option == "--assets") options.assets = value();
        else if (option == "--screen") options.screen = value();
        else if (option == "--size") options.size = ReadSize(option, value());
        else if (option == "--fullscreen") options.fullscreen = true;
        else if (option == "--seed") options.seed = ReadWhole<std::uint64_t>(option, value(), 0);
        else if (option == "--frames") options.frames = ReadWhole(option, value(), 1L);
        else if (option == "--script") options.script = value();
        else if (option == "--events") options.events = value();
        else if (option == "--screenshots") options.screenshots = value();
        else if (option == "--fps") options.fps = ReadWhole(option, value(), 1);
        else if (option == "--renderer") options.renderer = ReadRenderer(option, value());
        else if (option == "--store-address") {
            options.storeAddress = value();
            if (!IsSafeWebAddress(*options.storeAddress))
                throw UsageError("--store-address needs an https address, not \"" + *options.storeAddress + "\"");
        } else throw UsageError("unknown option \"" + option + "\"");
    }

    auto refuse = [&](std::initializer_list<const char*> options, const char* mode) {
        for (const char* o : options)
            if (std::find(given.begin(), given.end(), o) != given.end())
                throw UsageError(std::string(o) + " does not go with " + mode);
    };
    switch (options.mode) {
        case AppOptions::Mode::Window:
            refuse({"--script", "--events", "--screenshots", "--fps"}, "a window (add --headless)");
            break;
        case AppOptions::Mode::Headless:
            refuse({"--fullscreen", "--frames", "--renderer", "--check"}, "--headless");
            if (options.script.empty() || options.events.empty())
                throw UsageError("--headless needs --script FILE and --events FILE");
            break;
        case AppOptions::Mode::Check:
            refuse({"--headless", "--fullscreen", "--frames", "--renderer", "--script", "--events", "--screenshots", "--fps",
                    "--size", "--seed", "--screen", "--store-address"},
                   "--check");
            break;
    }
    return options;
}

const char* UsageText() {
    return "usage:\n"
           "  sprout [--assets DIR] [--size WxH] [--fullscreen] [--seed N] [--screen NAME]\n"
           "         [--store-address URL] [--frames N] [--renderer software|gpu]\n"
           "      the app in a window (Escape goes back to the home screen; closing the window quits);\n"
           "      without --renderer, SDL's software renderer where OpenGL would run on the CPU\n"
           "  sprout --headless --script FILE --events FILE [--screenshots DIR] [--fps N] [--size WxH]\n"
           "         [--seed N] [--assets DIR] [--screen NAME] [--store-address URL]\n"
           "      a replay without a window; a bad step exits with status 2\n"
           "  sprout --check [--assets DIR]\n"
           "      checks every layout against the pack; exits with status 1 on a problem\n";
}

}  // namespace sprout
