// Colour markup in texts: well-formed runs are coloured; nested or malformed markup is plain text.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"

namespace sprout {
namespace {

const Color kBase{0, 0, 0, 1};
const Color kMarkupRed{1, 0, 0, 1};
const Color kMarkupGreen{0, 1, 0, 1};

struct MarkupCase {
    const char* content;
    std::vector<TextRun> runs;
};

const MarkupCase kCases[] = {
    {"", {}},
    {"Apple", {{"Apple", kBase}}},
    {"<color=#ff0000>A</color>pple", {{"A", kMarkupRed}, {"pple", kBase}}},
    {"B<color=#FF0000>a</color>n<color=#FF0000>a</color>n<color=#00ff00>a</color>",
     {{"B", kBase}, {"a", kMarkupRed}, {"n", kBase}, {"a", kMarkupRed}, {"n", kBase}, {"a", kMarkupGreen}}},
    {"<color=#ff0000></color>x", {{"x", kBase}}},
    // Malformed: too few digits, not hex, no '>', never closed, a lone closing tag.
    {"<color=#ff00>A</color>", {{"<color=#ff00>A</color>", kBase}}},
    {"<color=#gg0000>A</color>", {{"<color=#gg0000>A</color>", kBase}}},
    {"<color=#ff0000A</color>", {{"<color=#ff0000A</color>", kBase}}},
    {"<color=#ff0000>A", {{"<color=#ff0000>A", kBase}}},
    {"A</color>", {{"A</color>", kBase}}},
    {"<color=#", {{"<color=#", kBase}}},
    // Nested: the whole nest is plain, what follows is read again.
    {"<color=#ff0000>a<color=#00ff00>b</color>c</color><color=#ff0000>d</color>",
     {{"<color=#ff0000>a<color=#00ff00>b</color>c</color>", kBase}, {"d", kMarkupRed}}},
    {"<color=#ff0000>a<color=#00ff00>b</color>", {{"<color=#ff0000>a<color=#00ff00>b</color>", kBase}}},
    // Unclosed and malformed tags before good ones: the searches ahead must not skip the good ones.
    {"<color=#zz><color=#ff0000>a</color>", {{"<color=#zz>", kBase}, {"a", kMarkupRed}}},
    {"<color=#ff0000<color=#00ff00>a</color>b<color=#ff0000>c</color>",
     {{"<color=#ff0000", kBase}, {"a", kMarkupGreen}, {"b", kBase}, {"c", kMarkupRed}}},
};

TEST(TextMarkup, RunsComeOutAsTheMarkupSays) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(ParseColorMarkup(c.content, kBase), c.runs);
    }
}

// A text keeps its parse until its content or colour changes, and then parses again.
TEST(TextMarkup, ATextParsesItsContentOnceUntilItChanges) {
    Text text;
    text.content = "<color=#ff0000>A</color>pple";
    text.color = kBase;
    EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"A", kMarkupRed}, {"pple", kBase}}));
    text.content = "Banana";
    EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"Banana", kBase}}));
    text.color = kMarkupGreen;
    EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"Banana", kMarkupGreen}}));
}

}  // namespace
}  // namespace sprout
