#pragma once
// Replay scripts: one step a line, '#' starts a comment.
//
//   wait SECONDS                 run frames until that much frame-clock time has passed
//   frames N                     run N frames
//   tap PATH                     press and release at the centre of the object at PATH
//   tap-at X Y                   press and release at a pixel
//   drag X1 Y1 X2 Y2 SECONDS     press, move over that time, release
//   screenshot NAME.png          a picture of the screen, into the screenshots folder
//   dump FILE.json               the scene as JSON
//   resize W H                   the screen changes size
//   back                         the back key (Escape): home from any other screen
//   quit                         the replay ends
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sprout {

struct ReplayStep {
    enum class Command { Wait, Frames, Tap, TapAt, Drag, Screenshot, Dump, Resize, Back, Quit };
    Command command;
    int line;                     // in the script, from 1
    std::string text;             // the path of a tap, the file of a screenshot or dump
    std::vector<double> numbers;  // in the order the line gives them
};

// A step that cannot be read or cannot run; the message starts with "FILE:LINE: ".
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& script, int line, const std::string& problem);
    int Line() const { return line_; }

private:
    int line_;
};

// Reads a whole script; throws ScriptError at the first line that is not a valid step (an unknown
// command, a number out of its range, a control character).
std::vector<ReplayStep> ParseScript(std::istream& in, const std::string& scriptName);

// The script line of a step; ParseScript reads it back as the same step, numbers to the last bit.
std::string FormatStep(const ReplayStep& step);

}  // namespace sprout
