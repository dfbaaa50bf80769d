// The home screen's catalogue, as the real layout gives it, against what the screens index: a list
// shorter than its screen's buttons or picture slots is refused by the check and at start, naming the
// layout file, the object and the field. Each case below ended a child's tap in a range fault before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/App.h"
#include "app/Options.h"
#include "tests/support/BuiltPack.h"

namespace sprout {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;


// The home controller's fields below `object` of a parsed layout, or null.
json* FindController(json& object) {
    if (object.contains("components"))
        for (json& component : object["components"])
            if (component.value("type", "") == "InitialisingScript") return &component;
    if (object.contains("children"))
        for (json& child : object["children"])
            if (json* found = FindController(child)) return found;
    return nullptr;
}

class HomeCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
        // The built pack with the source tree's layouts, the home layout written by each case.
        dir = fs::temp_directory_path() / ("sprout-home-catalogue-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "layouts");
        for (const auto& entry : fs::directory_iterator(kBuiltPack))
            if (entry.path().filename() != "layouts") fs::create_symlink(entry.path(), dir / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(kSourceLayouts))
            if (entry.path().filename() != "InitialisingScene.json") fs::create_symlink(entry.path(), dir / "layouts" / entry.path().filename());
        std::ifstream(kSourceLayouts / "InitialisingScene.json") >> home;
        std::ofstream(dir / "script.txt") << "frames 2\n";
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Writes the home layout with its controller changed by `change`.
    void WriteHome(const std::function<void(json& controller)>& change) const {
        json layout = home;
        json* controller = nullptr;
        for (json& object : layout["objects"])
            if (!controller) controller = FindController(object);
        ASSERT_NE(controller, nullptr);
        change(*controller);
        std::ofstream(dir / "layouts" / "InitialisingScene.json") << layout.dump(2);
    }
    int Run(const std::vector<std::string>& args) {
        errors.str("");
        return RunApp(ParseOptions(args), errors);
    }
    int Check() { return Run({"--check", "--assets", dir.string()}); }
    int Replay() {
        return Run({"--headless", "--assets", dir.string(), "--script", (dir / "script.txt").string(), "--events",
                    (dir / "events.jsonl").string()});
    }

    fs::path dir;
    json home;
    std::ostringstream errors;
};

// The first `count` entries of a list of the real layout.
std::function<void(json&)> Shortened(const std::string& field, size_t count) {
    return [field, count](json& controller) {
        json& list = controller[field];
        list.erase(list.begin() + static_cast<long>(count), list.end());
    };
}

std::function<void(json&)> Emptied(const std::string& field) {
    return [field](json& controller) { controller[field] = json::array(); };
}

TEST_F(HomeCatalogue, ListsShorterThanTheScreensIndexAreRefused) {
    struct Case {
        std::function<void(json&)> change;
        std::string said;  // after "InitialisingScene.json:LINE:COL: Controller > InitialisingScript."
    };
    const Case cases[] = {
        // The alphabet's letter buttons index letters 0 to 25.
        {Emptied("AlphabetSpriteItems"), "AlphabetSpriteItems: needs at least 26 entries (one for each letter), has 0"},
        {Shortened("AlphabetSounds", 25), "AlphabetSounds: needs at least 26 entries (one for each letter), has 25"},
        {Emptied("NumberSpriteItems"), "NumberSpriteItems: needs at least 10 entries (one for each number), has 0"},
        // Counting says the numbers up to ten.
        {Shortened("NumberSounds", 4), "NumberSounds: needs at least 10 entries (one for each number), has 4"},
        {Emptied("ColorSounds"), "ColorSounds: needs at least 10 entries (one for each colour), has 0"},
        {Shortened("ShapeSpriteItems", 9), "ShapeSpriteItems: needs at least 10 entries (one for each shape), has 9"},
        // Counting picks its pictures from these.
        {Emptied("CountObjects"), "CountObjects: needs at least 1 entry (the pictures to count), has 0"},
        // A lesson lays out three pictures of the item on show.
        {[](json& c) { c["B"] = {"phonics/letters/B/ball", "phonics/letters/B/bear"}; },
         "B: needs at least 3 entries (the pictures a lesson shows of the item), has 2"},
        {Emptied("Ten"), "Ten: needs at least 3 entries (the pictures a lesson shows of the item), has 0"},
        // A group the layout leaves out is empty.
        {[](json& c) { c.erase("hexagon"); }, "hexagon: needs at least 3 entries (the pictures a lesson shows of the item), has 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        WriteHome(c.change);
        const std::string place = "InitialisingScene.json:";
        const std::string said = ": Controller > InitialisingScript." + c.said + "\n";
        EXPECT_EQ(Check(), 1);
        EXPECT_NE(errors.str().find(said), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find(place), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find("\n1 problem found\n"), std::string::npos) << errors.str();
        EXPECT_EQ(Replay(), 1);
        EXPECT_EQ(errors.str().rfind("sprout: the screen InitialisingScene cannot be built: " + (dir / "layouts").string() + "/" + place, 0), 0u)
            << errors.str();
        EXPECT_NE(errors.str().find(said), std::string::npos) << errors.str();
        EXPECT_FALSE(fs::exists(dir / "events.jsonl")) << "nothing ran";
    }
}

// What no screen indexes may be empty: the words are looked up by name. A list that cannot be read is
// said once, not again as a short list.
TEST_F(HomeCatalogue, OnlyWhatTheScreensIndexIsRequired) {
    WriteHome(Emptied("PhonicSounds"));
    EXPECT_EQ(Check(), 0) << errors.str();
    EXPECT_EQ(Replay(), 0) << errors.str();

    WriteHome([](json& c) { c["AlphabetSpriteItems"] = {"no/such/picture"}; });
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(errors.str().find("InitialisingScript.AlphabetSpriteItems"), std::string::npos) << errors.str();
    EXPECT_EQ(errors.str().find("needs at least"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("\n1 problem found\n"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace sprout
