/*
 * Turns script text into steps and back. ParseScript cuts a line down to its content, finds the
 * first word in the Commands table, reads the rest as text or numbers as that entry says, and
 * hands the step to Check for its limits; the first problem throws. FormatStep searches the same
 * table by command. A parsed step therefore has exactly as many numbers as its entry asks for, and
 * code that runs it can index them without testing.
 */
#include "app/ReplayScript.h"

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "platform/Fault.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/PackPath.h"

namespace sprout {

namespace {
using Command = ReplayStep::Command;

// What may follow a command's name. Text and numbers exclude each other: with takesText set, the
// count is not looked at.
struct Grammar {
    Command command;
    size_t numbers;  // how many numbers follow
    bool takesText;  // the rest of the line is a path or file name
    // Shown in brackets after the problem in an error message.
    const char* usage;
};

// Built at the first call and shared from then on. A new command needs its entry here, and a case
// in Check if its values have limits.
const std::map<std::string, Grammar>& Commands() {
    static const std::map<std::string, Grammar> commands{
        {"wait", {Command::Wait, 1, false, "wait SECONDS"}},
        {"frames", {Command::Frames, 1, false, "frames N"}},
        {"tap", {Command::Tap, 0, true, "tap PATH"}},
        {"tap-at", {Command::TapAt, 2, false, "tap-at X Y"}},
        {"drag", {Command::Drag, 5, false, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"screenshot", {Command::Screenshot, 0, true, "screenshot NAME.png|NAME.jpg"}},
        {"dump", {Command::Dump, 0, true, "dump FILE.json"}},
        {"resize", {Command::Resize, 2, false, "resize W H"}},
        {"back", {Command::Back, 0, false, "back"}},
        {"quit", {Command::Quit, 0, false, "quit"}},
    };
    return commands;
}

// '\r' is stripped too, so a script with Windows line ends reads the same.
std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// Infinity and NaN are refused here, so the range tests in Check deal with finite values only.
bool ReadNumber(const std::string& word, double& out) {
    return ReadDecimal(word, out) && std::isfinite(out);
}

// Bounds that keep every step finite: a replay is minutes of play on a real screen.
constexpr double kMostSeconds = 600;    // of a wait or a drag
constexpr double kMostFrames = 36000;   // of one `frames` step: ten minutes at 60 fps
// Applies on both sides of zero, so a point may lie off the screen: -50 passes.
constexpr double kFarthestPixel = 100000;

// Needed where the replay casts a number to an integer type, which would silently turn 2.5 into 2.
bool IsWhole(double v) { return v == std::floor(v); }

bool WithinScreenReach(double v) { return std::abs(v) <= kFarthestPixel; }

// Writes 600 as "600", where std::to_string would give "600.000000". The stream keeps six
// significant digits, enough for 100000; a limit of 1000000 would read "1e+06".
std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Checks what each command asks of its numbers and text; returns the problem, or "" when valid.
std::string Check(const ReplayStep& step) {
    // The cases below index the numbers directly, so the count must have been checked before this
    // is called.
    const auto& n = step.numbers;
    const std::string seconds = "from 0 to " + Format(kMostSeconds);
    switch (step.command) {
        case Command::Wait:
            return n[0] >= 0 && n[0] <= kMostSeconds ? "" : "the seconds to wait must be " + seconds;
        case Command::Frames:
            return IsWhole(n[0]) && n[0] >= 0 && n[0] <= kMostFrames
                       ? ""
                       : "the number of frames must be a whole number from 0 to " + Format(kMostFrames);
        case Command::TapAt:
            return WithinScreenReach(n[0]) && WithinScreenReach(n[1])
                       ? ""
                       : "a point must lie within " + Format(kFarthestPixel) + " pixels of the screen";
        case Command::Drag:
            if (!WithinScreenReach(n[0]) || !WithinScreenReach(n[1]) || !WithinScreenReach(n[2]) ||
                !WithinScreenReach(n[3]))
                return "a point must lie within " + Format(kFarthestPixel) + " pixels of the screen";
            return n[4] >= 0 && n[4] <= kMostSeconds ? "" : "the seconds of a drag must be " + seconds;
        case Command::Resize:
            return IsWhole(n[0]) && IsWhole(n[1]) && n[0] >= 1 && n[1] >= 1 && n[0] <= kMaxScreenSide &&
                           n[1] <= kMaxScreenSide
                       ? ""
                       : "the width and height must be whole numbers from 1 to " + std::to_string(kMaxScreenSide);
        case Command::Screenshot:
            // The length test refuses a bare ".png"; the shortest name that passes is like
            // "a.png".
            if (step.text.size() <= 4 || (!step.text.ends_with(".png") && !step.text.ends_with(".jpg")))
                return "a screenshot's name must end in .png or .jpg";
            // A screenshot lies directly in its folder, while a dump may name a path below its
            // own.
            return step.text.find('/') != std::string::npos ? "a screenshot's name cannot contain '/'" : "";
        case Command::Dump:
            if (step.text.size() <= 5 || !step.text.ends_with(".json")) return "a dump's name must end in .json";
            return IsPackFile(step.text) ? "" : "a dump goes inside the output folder: a relative path without \"..\"";
        default:
            return "";
    }
}

// The first control character of a line (tabs are white space), or none.
std::optional<char> ControlCharacter(const std::string& line) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
    // and count as below 0x20.
    for (char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r') || c == 0x7F) return c;
    return std::nullopt;
}
}  // namespace

ScriptError::ScriptError(const std::string& script, int line, const std::string& problem)
    : std::runtime_error(script + ":" + std::to_string(line) + ": " + problem), line_(line) {}

std::vector<ReplayStep> ParseScript(std::istream& in, const std::string& scriptName) {
    std::vector<ReplayStep> steps;
    std::string raw;
    // Blank lines and comments are counted as well, so the number matches what an editor shows.
    for (int line = 1; std::getline(in, raw); ++line) {
        // Tested on the raw line, so a control character inside a comment is refused too.
        if (auto c = ControlCharacter(raw))
            throw ScriptError(scriptName, line, "control character " + QuotedCut(std::string(1, *c)) + " in the line");
        // A '#' starts a comment wherever it stands: `tap Menu#2` is read as `tap Menu`. Without
        // one, find gives npos and substr takes the whole line.
        std::string content = Trim(raw.substr(0, raw.find('#')));
        if (content.empty()) continue;
        size_t space = content.find_first_of(" \t");
        std::string name = content.substr(0, space);
        // Blanks inside the rest are kept, so a path or file name may contain spaces.
        std::string rest = space == std::string::npos ? "" : Trim(content.substr(space));
        auto found = Commands().find(name);
        if (found == Commands().end())
            throw ScriptError(scriptName, line, "unknown command \"" + QuotedCut(name) + "\"");
        const Grammar& grammar = found->second;
        // Returns the error for the caller to throw, with the command's usage added.
        auto bad = [&](const std::string& problem) {
            return ScriptError(scriptName, line, problem + " (" + grammar.usage + ")");
        };

        ReplayStep step{grammar.command, line, {}, {}};
        if (grammar.takesText) {
            if (rest.empty())
                throw bad("missing " + std::string(grammar.command == Command::Tap ? "path" : "file name"));
            step.text = rest;
        } else if (grammar.numbers == 0 && !rest.empty()) {
            throw bad("nothing may follow \"" + name + "\"");
        } else {
            // Also taken by `back` and `quit` with nothing after them: no words are read, and 0
            // numbers match the 0 expected. `drag 1 2 3 4` stops below with "expected 5 numbers,
            // found 4".
            std::istringstream words(rest);
            for (std::string word; words >> word;) {
                double value;
                if (!ReadNumber(word, value)) throw bad("\"" + QuotedCut(word) + "\" is not a number");
                step.numbers.push_back(value);
            }
            if (step.numbers.size() != grammar.numbers)
                throw bad("expected " + std::to_string(grammar.numbers) + " number" +
                          (grammar.numbers == 1 ? "" : "s") + ", found " + std::to_string(step.numbers.size()));
        }
        // Comes after the count test, on which Check's indexing relies.
        if (std::string problem = Check(step); !problem.empty()) throw bad(problem);
        steps.push_back(std::move(step));
    }
    return steps;
}

// A tap on "Menu/Play" becomes "tap Menu/Play". Reading it back gives the same text only if that
// has no '#' and no blanks at its ends, as holds for text from ParseScript.
std::string FormatStep(const ReplayStep& step) {
    for (const auto& [name, grammar] : Commands()) {
        if (grammar.command != step.command) continue;
        std::string line = name;
        if (grammar.takesText) line += " " + step.text;
        for (double number : step.numbers) line += " " + ShortestText(number);
        return line;
    }
    // Reached only by a command without an entry in the table.
    return "";
}

}  // namespace sprout
