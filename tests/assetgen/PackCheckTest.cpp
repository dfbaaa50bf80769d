// The pack check on a hand-made pack with one fault of each kind it must catch.
#include "OggWriter.h"
#include "PackCheck.h"
#include "Painter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Pictures and clips are written as real files by picture() and clip(), each of which also returns
// the matching pack.json entry; the test gathers these entries, saves pack.json last and runs
// checkPack on the folder. Entry and file are made separately, so they can be made to disagree.
// The list of problems is then searched for pieces of text, both for faults that must be named and
// for good pictures that must not be.
class FaultyPack : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sprout-packcheck-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A 300x300 PNG with a disc of the given radius in the middle (0: blank).
    json picture(const std::string& id, double radius) {
        // Slashes in the id become folders, so "fruits/pear" needs the folder fruits before cairo
        // can write the PNG, as cairo does not create folders.
        std::string file = id + ".png";
        fs::create_directories((dir_ / file).parent_path());
        assetgen::Surface surface = assetgen::newSurface(300, 300);
        if (radius > 0) {
            assetgen::Context cr = assetgen::newContext(surface.get());
            // The arc runs to 7 radians, a little over a full turn (about 6.28), so the disc is
            // closed.
            cairo_arc(cr.get(), 150, 150, radius, 0, 7);
            cairo_fill(cr.get());
        }
        cairo_surface_write_to_png(surface.get(), (dir_ / file).c_str());
        // The name is the id's last segment. For an id without a slash, rfind gives npos, and npos
        // + 1 wraps to 0, which keeps the whole id.
        return {{"id", id}, {"name", id.substr(id.rfind('/') + 1)}, {"file", file}, {"width", 300}, {"height", 300}};
    }
    // A clip of a 400 Hz tone at `peak`.
    json clip(const std::string& id, double seconds, double listed, float peak = 0.1f) {
        std::string file = id + ".ogg";
        assetgen::Pcm pcm;
        // A step of 0.057 radians a sample is 400 Hz at 44100 samples a second.
        for (size_t i = 0; i < size_t(seconds * pcm.rate); ++i) pcm.samples.push_back(peak * float(std::sin(0.057 * double(i))));
        assetgen::writeOgg(pcm, dir_ / file, 0.1f);
        // The duration entered is `listed`, not `seconds`, so a test can make the entry contradict
        // the file.
        return {{"id", id}, {"name", id.substr(id.rfind('/') + 1)}, {"file", file}, {"duration", listed}};
    }
    // Matches any part of a message. A search for "sprite letters/0:" therefore finds whatever
    // problem is reported for that one sprite.
    bool reported(const std::vector<std::string>& problems, const std::string& text) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }
    fs::path dir_;
};

TEST_F(FaultyPack, ReportsEachFault) {
    // The half side is 150 pixels: a radius of 100 leaves a margin of 50, while the plum's 160
    // runs over the edge. The apple gets no clip below.
    json sprites = json::array({picture("letters/1", 100), picture("letters/0", 100), picture("phonics/letters/A/apple", 100),
                                picture("fruits/pear", 0), picture("fruits/plum", 160)});
    sprites.push_back({{"id", "fruits/fig"}, {"name", "fig"}, {"file", "fig.png"}, {"width", 300}, {"height", 300}});
    std::ofstream(dir_ / "fig.png");  // empty
    // A file outside the pack folder, though it exists: the app's loader refuses it too.
    sprites.push_back({{"id", "fruits/date"}, {"name", "date"}, {"file", "../" + dir_.filename().string() + "/fig.png"},
                       {"width", 300}, {"height", 300}});
    // SVG pictures: a broken one by its line, a sound one drawn and checked like a PNG.
    auto vector = [&](const std::string& name, const std::string& document) {
        std::ofstream(dir_ / (name + ".svg")) << document;
        sprites.push_back({{"id", "ui/" + name}, {"name", name}, {"file", name + ".svg"}, {"width", 300}, {"height", 300}});
    };
    vector("lime", "<svg viewBox=\"0 0 300 300\">\n<g>\n</svg>");
    // Without x and y the rectangle starts at 0,0 and so touches the top and left edges.
    vector("kumquat", "<svg width=\"300\" height=\"300\" viewBox=\"0 0 300 300\"><rect width=\"100\" height=\"100\"/></svg>");
    vector("yuzu", "<svg width=\"300\" height=\"300\" viewBox=\"0 0 300 300\"><circle cx=\"150\" cy=\"150\" r=\"100\"/></svg>");
    // The plum lists 2.0 s for a 0.5 s file. The kiwi has no picture and, at a peak of 0.02
    // against 0.1, is about 14 dB quieter than the other words.
    json clips = json::array({clip("words/pear", 0.5, 0.5), clip("words/plum", 0.5, 2.0), clip("words/kiwi", 0.5, 0.5, 0.02f),
                              clip("sfx/boom", 0.5, 0.5, 0.9f)});
    // The lists are copied here, so every entry must have been added before. The empty font list,
    // the absent music/loop and the plain http address are three more faults.
    json pack = {{"pixelsPerUnit", 100}, {"sprites", sprites}, {"clips", clips}, {"fonts", json::array()},
                 {"settings", {{"storeAddress", "http://insecure.example"}}}};
    std::ofstream(dir_ / "pack.json") << pack.dump();

    std::vector<std::string> problems = assetgen::checkPack(dir_);
    EXPECT_TRUE(reported(problems, "sprite letters/*: expected exactly 0,1,2")) << "letters out of order";
    EXPECT_TRUE(reported(problems, "sprite fruits/pear: the picture is blank"));
    EXPECT_TRUE(reported(problems, "sprite fruits/plum: the drawing touches the picture's edge"));
    EXPECT_TRUE(reported(problems, "sprite fruits/fig: file fig.png is empty"));
    EXPECT_TRUE(reported(problems, "sprite fruits/date: file \"../")) << "is not a path inside the pack";
    EXPECT_TRUE(reported(problems, "sprite phonics/letters/A/apple: no clip words/apple"));
    EXPECT_TRUE(reported(problems, "clip words/kiwi: no picture has this name"));
    EXPECT_TRUE(reported(problems, "clip words/plum: its duration is not the file's"));
    EXPECT_TRUE(reported(problems, "settings.storeAddress is not an https address"));
    EXPECT_TRUE(reported(problems, "font text is missing"));
    EXPECT_TRUE(reported(problems, "clip music/loop is missing"));
    EXPECT_TRUE(reported(problems, "sprite ui/lime: lime.svg:3: the SVG closes <svg> where <g> is open"));
    EXPECT_TRUE(reported(problems, "sprite ui/kumquat: the drawing touches the picture's edge"));
    EXPECT_FALSE(reported(problems, "sprite ui/yuzu:")) << "a sound SVG picture is not reported";
    // The message gives a range of levels. Its loud end belongs to words at a peak of 0.1, about
    // -23 LUFS; had the effect at 0.9 counted, it would end near -4.
    EXPECT_TRUE(reported(problems, "(words/kiwi) to -2")) << "a quiet word; the loud effect does not count";
    EXPECT_FALSE(reported(problems, "sprite letters/0:")) << "a sound picture is not reported";
}

TEST_F(FaultyPack, AMissingPackFileIsOneProblem) {
    std::vector<std::string> problems = assetgen::checkPack(dir_);
    // SetUp leaves the folder empty. The missing file is returned as a problem, not thrown, and no
    // further faults follow from it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], (dir_ / "pack.json").string() + ": missing or unreadable");
}

}  // namespace
