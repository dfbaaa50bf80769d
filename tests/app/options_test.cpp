// The sprout program's command line.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace sprout {
namespace {

// Each option in the second command line takes a value that differs from the default checked above
// it, so an option that is parsed but not stored shows up as a failed comparison.
TEST(Options, WindowDefaultsAndEveryWindowOption) {
    AppOptions defaults = ParseOptions({});
    EXPECT_EQ(defaults.mode, AppOptions::Mode::Window);
    EXPECT_EQ(defaults.screen, "InitialisingScene");
    EXPECT_EQ(defaults.size.width, 1280);
    EXPECT_EQ(defaults.size.height, 800);
    EXPECT_FALSE(defaults.seed);
    EXPECT_EQ(defaults.renderer, RendererKind::Automatic);

    AppOptions o = ParseOptions({"--fullscreen", "--size", "1024x768", "--seed", "7", "--assets", "/p", "--screen",
                                 "Alphabets", "--store-address", "https://example.org/app", "--frames", "3",
                                 "--renderer", "software", "--verbose"});
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.size.width, 1024);
    EXPECT_EQ(o.size.height, 768);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.assets, "/p");
    EXPECT_EQ(o.screen, "Alphabets");
    EXPECT_EQ(o.storeAddress, "https://example.org/app");
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.renderer, RendererKind::Software);
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(defaults.verbose);
    // A command line of its own, since the one above already names a renderer. The value is
    // accepted here in window mode, while the next test but one expects it to be refused beside
    // --headless.
    EXPECT_EQ(ParseOptions({"--renderer", "gpu"}).renderer, RendererKind::Gpu);
}

TEST(Options, HeadlessNeedsItsScriptAndEvents) {
    AppOptions o = ParseOptions({"--headless", "--script", "s.txt", "--events", "e.jsonl", "--screenshots", "shots",
                                 "--fps", "30", "--size", "800x600"});
    EXPECT_EQ(o.mode, AppOptions::Mode::Headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.events, "e.jsonl");
    EXPECT_EQ(o.screenshots, "shots");
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.size.width, 800);
}

TEST(Options, RefusesWhatItCannotUnderstand) {
    // Each row should break one rule and be valid otherwise, because the loop checks only that a
    // UsageError comes, not which one. For example, "--headless --script s --events e" is a
    // complete command line, so adding "--steps 5" is what gets it refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1280"},
        {"--size", "0x800"},
        {"--seed", "-1"},
        {"--fps", "fast"},
        {"--assets"},
        {"--store-address", "http://example.org"},
        {"--colour"},
        {"--headless", "--script", "s.txt"},
        {"--script", "s.txt", "--events", "e"},
        {"--headless", "--script", "s", "--events", "e", "--fullscreen"},
        {"--check", "--seed", "3"},
        {"--renderer", "opengl"},
        {"--headless", "--script", "s", "--events", "e", "--renderer", "gpu"},
        {"--size", "30000x30000"},
        {"--fps", "100000"},
        {"--screen", "../secrets"},
        {"--screen", ""},
        {"--headless", "--monkey", "1", "--script", "s"},
        {"--headless", "--script", "s", "--events", "e", "--steps", "5"},
        {"--headless", "--script", "s", "--events", "e", "--verbose"},  // the events file has the log
        {"--check", "--verbose"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(::testing::PrintToString(args));
        // Another exception type fails the test too, such as a std::invalid_argument escaping from
        // the conversion of "fast" to a number.
        EXPECT_THROW(ParseOptions(args), UsageError);
    }
}

// What the command line quotes back is escaped and cut, so a message stays one short line.
TEST(Options, QuotedValuesAreEscapedAndCut) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"--col\x1b[2Jour"}, "unknown option \"--col\\x1b[2Jour\""},
        {{"--store-address", "javascript:\x07" "alert(1)"}, "not \"javascript:\\x07alert(1)\""},
        {{"--store-address", "ftp://" + std::string(100000, 'a')}, "... (100006 bytes)\""},
        {{"--screen", std::string(100000, '/')}, "... (100000 bytes)\""},
    };
    for (const auto& c : cases) {
        try {
            ParseOptions(c.args);
            // Without this, an accepted command line would skip the catch block and pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.expected;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // The fragment alone could also match a message that still carried the full value, so
            // the length is bounded as well.
            EXPECT_LT(std::string(e.what()).size(), 200u);
        }
    }
}

}  // namespace
}  // namespace sprout
