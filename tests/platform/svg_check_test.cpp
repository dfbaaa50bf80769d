// The rule for the pack's SVG pictures: a sound document gives its size, a broken one its line and
// what is wrong, whatever the bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/SvgCheck.h"

namespace sprout {
namespace {

TEST(SvgCheck, ASoundDocumentGivesItsSizeFromItsRootOrItsViewBox) {
    struct Case {
        std::string document;
        double width, height;
        bool plainRoot;  // nothing on the root but what a redrawn root replaces
    };
    // The first root gives width and height itself. The second has neither, so its size comes from
    // the viewBox, and its fill makes the root not plain. In the third, 10px by 20px wins over a
    // viewBox of 1 by 2, and the angle brackets inside the DOCTYPE and CDATA must not be taken for
    // tags.
    const Case cases[] = {
        {R"(<?xml version="1.0"?><!-- art --><svg xmlns="http://www.w3.org/2000/svg" width="264" height="200" viewBox="0 0 264 200"><g><path d="M0 0h9"/></g></svg>)", 264, 200, true},
        {"<svg viewBox='0,0,128,64' fill='red'>\n<defs><linearGradient id='a'><stop offset='0'/></linearGradient></defs></svg>\n", 128, 64, false},
        {R"(<!DOCTYPE svg [<!ENTITY x "y">]><svg width="10px" height="20px" viewBox="0 0 1 2"><![CDATA[ <not a tag> ]]></svg>)", 10, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const SvgCheck svg = CheckSvg(c.document);
        EXPECT_EQ(svg.problem, "");
        EXPECT_EQ(svg.width, c.width);
        EXPECT_EQ(svg.height, c.height);
        EXPECT_EQ(svg.plainRoot, c.plainRoot);
        // rootTagEnd is the offset just past the '>', so the character before it is tested. An
        // offset of 0 would wrap around and make substr throw.
        EXPECT_EQ(c.document.substr(svg.rootTagEnd - 1, 2).front(), '>') << "the root's start tag ends there";
    }
}

TEST(SvgCheck, ABrokenDocumentSaysWhereAndWhat) {
    struct Case {
        std::string document;
        // Lines count from 1; 0 stands for a problem of the whole document, such as being empty or
        // too large.
        int line;
        std::string problem;
    };
    const std::string head = "<svg viewBox=\"0 0 10 10\">\n";
    const Case cases[] = {
        {"", 0, "has no <svg> element"},
        {"<html viewBox=\"0 0 1 1\"></html>", 1, "is not an SVG document (its root is <html>)"},
        {"<svg width=\"10\">\n</svg>", 1, "has no viewBox on its <svg> element"},
        {"<svg viewBox=\"0 0 10\"/>", 1, "has a viewBox that is not four numbers"},
        {"<svg viewBox=\"0 0 0 10\"/>", 1, "has a viewBox whose width and height are not from 0 to 16384"},
        {"<svg viewBox=\"0 0 1e9 10\"/>", 1, "has a viewBox whose width and height are not from 0 to 16384"},
        {"<svg viewBox=\"0 0 nan 10\"/>", 1, "has a viewBox that is not four numbers"},
        {"<svg viewBox=\"0 0 9 9\" width=\"3cm\"/>", 1, "has a width or height that is not a size in pixels from 0 to 16384"},
        {head + "<g>\n<path d=\"M0 0\">\n</g></svg>", 4, "closes <g> where <path> is open"},
        {head + "<g>\n", 3, "ends before <g> is closed"},
        {head + "<path d=\"M0 0/>\n</svg>", 2, "has an attribute value that is not closed"},
        {head + "<path d=M0/>\n</svg>", 2, "has an attribute value without quotes"},
        {head + "<path d=\"0\"fill=\"red\"/></svg>", 2, "has attributes without space between them"},
        {head + "<path d=\"0\"", 2, "ends inside a tag"},
        {head + "<!-- open\n</svg>", 2, "has a \"<!--\" that is not closed"},
        {head + "</svg>\n<svg viewBox=\"0 0 1 1\"/>", 3, "has a second root element <svg>"},
        {head + "</svg>trailing", 2, "has text after its root element"},
        {head + "< path/></svg>", 2, "has a '<' that starts no element"},
        {std::string(kLargestSvgBytes + 1, ' '), 0, "is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        // The oversized document is more than 4 MB of spaces, so the trace shows just the start of
        // each.
        SCOPED_TRACE(c.document.substr(0, 80));
        const SvgCheck svg = CheckSvg(c.document);
        EXPECT_EQ(svg.problem, c.problem);
        EXPECT_EQ(svg.line, c.line);
    }
}

TEST(SvgCheck, DeepNestingAndEndlessElementsAreRefused) {
    std::string deep = "<svg viewBox=\"0 0 1 1\">";
    // These elements are never closed, so the answer also shows that the depth limit is reported
    // before the missing end tags are.
    for (int i = 0; i < 300; ++i) deep += "<g>";
    EXPECT_EQ(CheckSvg(deep).problem, "nests elements more than 256 deep");
    std::string many = "<svg viewBox=\"0 0 1 1\">";
    // Each element closes itself, so the depth stays at two and the document is well formed; its
    // number of elements is the one thing wrong with it.
    for (int i = 0; i < 200001; ++i) many += "<a/>";
    EXPECT_EQ(CheckSvg(many + "</svg>").problem, "has more than 200000 elements");
}

}  // namespace
}  // namespace sprout
