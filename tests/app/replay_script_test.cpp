// Reading replay scripts: the steps a valid script gives, and the line and reason of each bad one.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ReplayScript.h"

namespace sprout {
namespace {

using Command = ReplayStep::Command;

// The name "s.txt" stands in for a file: the parser puts it in front of the line number in its
// messages, so the expected texts below start with it.
std::vector<ReplayStep> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in, "s.txt");
}

TEST(ReplayScript, ReadsEveryCommandWithItsLineSkippingCommentsAndBlankLines) {
    auto steps = Parse(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "frames 3   # trailing comment\n"
        "tap Canvas/Fruit Board/ice cream\n"
        "tap-at 10 20.5\n"
        "drag 1 2 3 4 0.25\n"
        "screenshot home.png\n"
        "dump out/home.json\n"
        "resize 1024 768\n"
        "back\n"
        "  quit\n");
    // An assertion, not an expectation: the checks below index up to steps[9] and would read past
    // the end of a shorter list.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].command, Command::Wait);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].numbers, std::vector<double>{1.5});
    // Exactly one number, so the trailing comment was cut off before the arguments were counted.
    EXPECT_EQ(steps[1].numbers, std::vector<double>{3});
    EXPECT_EQ(steps[2].command, Command::Tap);
    EXPECT_EQ(steps[2].text, "Canvas/Fruit Board/ice cream");  // names may hold spaces
    EXPECT_EQ(steps[3].numbers, (std::vector<double>{10, 20.5}));
    EXPECT_EQ(steps[4].numbers, (std::vector<double>{1, 2, 3, 4, 0.25}));
    EXPECT_EQ(steps[5].text, "home.png");
    EXPECT_EQ(steps[6].text, "out/home.json");
    EXPECT_EQ(steps[7].command, Command::Resize);
    EXPECT_EQ(steps[8].command, Command::Back);
    EXPECT_EQ(steps[9].command, Command::Quit);
    EXPECT_EQ(steps[9].line, 12);
}

// Each script holds one mistake, and the whole message is compared: file, line, reason and, where
// the command is known, its usage.
TEST(ReplayScript, ABadStepNamesItsLineAndWhatIsWrong) {
    struct Case {
        std::string script;
        std::string message;
    };
    // Near pairs mark the limits. 1e300 fits a double and fails the range check, while 1e999
    // overflows and is reported as no number. The script with a zero byte gives its length, 17,
    // because a plain literal would end at that byte; the count also leaves out the final newline.
    // An unknown command is quoted without its arguments, and one of 1000 bytes is cut to 60.
    const Case cases[] = {
        {"tapp Canvas/A\n", "s.txt:1: unknown command \"tapp\""},
        {"frames 1\n\n# c\nwait soon\n", "s.txt:4: \"soon\" is not a number (wait SECONDS)"},
        {"wait -1\n", "s.txt:1: the seconds to wait must be from 0 to 600 (wait SECONDS)"},
        {"wait 1e300\n", "s.txt:1: the seconds to wait must be from 0 to 600 (wait SECONDS)"},
        {"wait 1e999\n", "s.txt:1: \"1e999\" is not a number (wait SECONDS)"},
        {"frames 1.5\n", "s.txt:1: the number of frames must be a whole number from 0 to 36000 (frames N)"},
        {"frames 999999999\n", "s.txt:1: the number of frames must be a whole number from 0 to 36000 (frames N)"},
        {"tap-at 1e9 0\n", "s.txt:1: a point must lie within 100000 pixels of the screen (tap-at X Y)"},
        {"frames\n", "s.txt:1: expected 1 number, found 0 (frames N)"},
        {"tap-at 10\n", "s.txt:1: expected 2 numbers, found 1 (tap-at X Y)"},
        {"drag 1 2 3 4 5 6\n", "s.txt:1: expected 5 numbers, found 6 (drag X1 Y1 X2 Y2 SECONDS)"},
        {"drag 1 2 3 4 -1\n", "s.txt:1: the seconds of a drag must be from 0 to 600 (drag X1 Y1 X2 Y2 SECONDS)"},
        {"drag 1 2 3 4 1e12\n", "s.txt:1: the seconds of a drag must be from 0 to 600 (drag X1 Y1 X2 Y2 SECONDS)"},
        {"tap   # nothing\n", "s.txt:1: missing path (tap PATH)"},
        {"dump\n", "s.txt:1: missing file name (dump FILE.json)"},
        {"screenshot home.gif\n",
         "s.txt:1: a screenshot's name must end in .png or .jpg (screenshot NAME.png|NAME.jpg)"},
        {"screenshot ../home.png\n", "s.txt:1: a screenshot's name cannot contain '/' (screenshot NAME.png|NAME.jpg)"},
        {"resize 0 768\n", "s.txt:1: the width and height must be whole numbers from 1 to 8192 (resize W H)"},
        {"resize 30000 30000\n", "s.txt:1: the width and height must be whole numbers from 1 to 8192 (resize W H)"},
        {std::string("screenshot a\0.png\n", 17), "s.txt:1: control character \\x00 in the line"},
        {"wait 1\nframes 1\x1b\n", "s.txt:2: control character \\x1b in the line"},
        {"tapp " + std::string(1000, 'x') + "\n",
         "s.txt:1: unknown command \"tapp\""},
        {std::string(1000, 'y') + "\n", "s.txt:1: unknown command \"" + std::string(60, 'y') + "... (1000 bytes)\""},
        {"quit now\n", "s.txt:1: nothing may follow \"quit\" (quit)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            Parse(c.script);
            // Does not return from the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            // Compares contents, not pointers, since the expected message is a std::string.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace sprout
