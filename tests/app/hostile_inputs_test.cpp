// The program on hostile inputs: scripts, event files, dumps, packs and layouts that used to end a run
// in silence, or with a message that named nothing. Each now ends with a message naming the file and
// the place, or the option, and a status that is not 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "FixturePack.h"
#include "app/App.h"

namespace sprout {
namespace {

using testing::FixturePack;
namespace fs = std::filesystem;

const char* kSkyLayout = R"({"objects": [{"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "test/sky"}]}]})";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct HostileInputs : ::testing::Test {
    HostileInputs() {
        pack.AddSprite("test/sky", {0.5f, 0.7f, 1, 1}, 30, 20);
        pack.AddClip("test/hello", 0.5f);
        pack.WritePack({{"InitialisingScene", kSkyLayout}});
        std::ofstream(Path("script.txt")) << "frames 2\n";
    }
    std::string Path(const std::string& file) const { return (pack.Folder() / file).string(); }
    // Runs the program with these arguments ({pack} stands for the pack folder); returns its status.
    int Run(std::vector<std::string> args) {
        for (auto& a : args)
            if (size_t at = a.find("{pack}"); at != std::string::npos) a.replace(at, 6, pack.Folder().string());
        errors.str("");
        return RunApp(ParseOptions(args), errors);
    }
    int Replay(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--assets", "{pack}", "--script", Path("script.txt"), "--events", Path("events.jsonl")};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
    int Check() { return Run({"--check", "--assets", "{pack}"}); }
    // Replaces the first `from` in pack.json by `to`.
    void EditPack(const std::string& from, const std::string& to) {
        std::string text = Read(Path("pack.json"));
        ASSERT_NE(text.find(from), std::string::npos) << text;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(Path("pack.json")) << text;
    }
    void ExpectSaid(const std::string& expected) const {
        std::string said = errors.str();
        for (size_t at; (at = said.find(pack.Folder().string())) != std::string::npos;) said.replace(at, pack.Folder().string().size(), "{pack}");
        EXPECT_NE(said.find(expected), std::string::npos) << said.substr(0, 2000);
    }

    FixturePack pack;
    std::ostringstream errors;
};

TEST_F(HostileInputs, ScriptsAndEventFilesThatCannotBeUsed) {
    fs::create_directory(Path("folder"));
    struct Case {
        std::string script, events;
        int status;
        std::string expected;
    };
    const Case cases[] = {
        {Path("folder"), Path("events.jsonl"), 2, "cannot read the script {pack}/folder: is a folder, not a file"},
        {"/dev/zero", Path("events.jsonl"), 2, "cannot read the script /dev/zero: is not a regular file"},
        {"/proc/self/mem", Path("events.jsonl"), 2, "cannot read the script /proc/self/mem: cannot be read (a read failed part-way)"},
        {Path("script.txt"), "/dev/full", 1, "cannot write the events to /dev/full (No space left on device)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Run({"--headless", "--assets", "{pack}", "--script", c.script, "--events", c.events}), c.status);
        ExpectSaid(c.expected);
    }
}

// Dumps and screenshots go only under the output folder; what cannot be written there is said.
TEST_F(HostileInputs, DumpsStayInTheirFolderAndAFullDiskIsSaid) {
    const std::string out = Path("out");
    std::ofstream(Path("script.txt")) << "frames 1\ndump scene.json\nscreenshot home.png\n";
    EXPECT_EQ(Replay({"--out", out}), 0) << errors.str();
    EXPECT_TRUE(fs::exists(out + "/scene.json"));
    EXPECT_TRUE(fs::exists(out + "/home.png"));

    fs::create_symlink("/dev/full", out + "/full.json");
    std::ofstream(Path("script.txt")) << "frames 1\ndump full.json\n";
    EXPECT_EQ(Replay({"--out", out}), 2);
    ExpectSaid("script.txt:2: cannot write {pack}/out/full.json");

    for (const std::string name : {"../escaped.json", "/tmp/escaped.json", "a/../../escaped.json", "scene.txt"}) {
        SCOPED_TRACE(name);
        std::ofstream(Path("script.txt")) << "frames 1\ndump " << name << "\n";
        EXPECT_EQ(Replay({"--out", out}), 2);
        ExpectSaid("script.txt:2: a dump");
    }
    EXPECT_FALSE(fs::exists(Path("escaped.json")));
}

// A pack or a layout that the run cannot start with is said, by the check and at start.
TEST_F(HostileInputs, PacksAndLayoutsThatCannotStartARun) {
    struct Case {
        std::string title;
        std::function<void()> spoil;
        std::string expected;  // by the check and at start
    };
    const std::string digits(100000, '9');
    const Case cases[] = {
        {"a store address that is not https", [&] { pack.WritePack({{"InitialisingScene", kSkyLayout}}, R"j({"storeAddress": "javascript:alert(1)"})j"); },
         "the setting \"storeAddress\" needs an https address, not \"javascript:alert(1)\""},
        {"a number out of range", [&] { EditPack("\"width\": 30", "\"width\": 1" + digits + "e400"); },
         "{pack}/pack.json: is not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1999"},
        {"a name with a control character", [&] { EditPack("\"name\": \"sky\"", "\"name\": \"s\\u001bky\""); },
         "pack.json: sprites[0] (\"test/sky\") has a control character in \"name\": \"s\\x1bky\""},
        {"an id with invalid UTF-8", [&] { EditPack("\"id\": \"test/sky\"", "\"id\": \"test/sky\xff\""); },
         "{pack}/pack.json: is not valid JSON: [json.exception.parse_error.101]"},
        {"a font cut to 3,000 bytes", [&] { fs::resize_file(Path("text.otf"), 3000); },
         "the font \"text\": {pack}/text.otf cannot be opened as a font"},
        {"a broken home layout", [&] { pack.WritePack({{"InitialisingScene", R"({"objects": [{"name": "X", "components": [{"type": "Nothing"}]}]})"}}); },
         "{pack}/layouts/InitialisingScene.json:1:52: X: unknown component type \"Nothing\""},
    };
    const std::string font = Read(Path("text.otf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        c.spoil();
        EXPECT_EQ(Check(), 1);
        ExpectSaid(c.expected);
        EXPECT_EQ(Replay(), 1);
        ExpectSaid(c.expected);
        EXPECT_FALSE(fs::exists(Path("events.jsonl"))) << "nothing ran";
        EXPECT_LT(errors.str().size(), 1000u) << "the number is cut";
        pack.WritePack({{"InitialisingScene", kSkyLayout}});
        std::ofstream(Path("text.otf"), std::ios::binary) << font;
    }
    EXPECT_EQ(Check(), 0) << errors.str();
}

// A replay whose starting screen cannot be built does not run.
TEST_F(HostileInputs, AStartingScreenThatCannotBeBuiltEndsTheRun) {
    pack.WritePack({{"InitialisingScene", kSkyLayout}, {"Other", "{\"objects\": [{\"name\": \"\xff\"}]}"}});
    EXPECT_EQ(Replay({"--screen", "Other"}), 1);
    ExpectSaid("sprout: the screen Other cannot be built: {pack}/layouts/Other.json:1:24: bad JSON: invalid UTF-8 byte 0xff");
    EXPECT_EQ(Replay({"--screen", std::string(100000, 'x')}), 2);
    ExpectSaid("there is no screen \"xxxx");
    EXPECT_LT(errors.str().size(), 300u);
}

// A screen refused while a replay runs ends the run with a status that is not 0, after its last step,
// and names the screen; with a bad step after it, the status stays that of the bad step.
TEST_F(HostileInputs, AScreenRefusedDuringAReplayFailsTheRun) {
    pack.WritePack({{"InitialisingScene", R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "AudioObject", "components": [{"type": "SoundPlayer"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "MenuController", "ClickSound": "test/hello"}],
       "children": [{"name": "Numbers", "rect": {"anchor": "center", "size": [200, 200]}, "components": [
         {"type": "Image", "sprite": "test/sky"},
         {"type": "Button", "onPress": [{"target": "Canvas", "component": "MenuController", "operation": "LoadNUmbersMenu"}]}]}]}
    ]})"}, {"Numbers_Menu", R"({"objects": [{"name": "X", "components": [{"type": "Nothing"}]}]})"}});
    const std::string refused = "sprout: the screen Numbers_Menu was refused during the replay: "
                                "{pack}/layouts/Numbers_Menu.json:1:52: X: unknown component type \"Nothing\"\n";

    std::ofstream(Path("script.txt")) << "frames 2\ntap Canvas/Numbers\nwait 1\n";
    EXPECT_EQ(Replay(), 1);
    ExpectSaid(refused);
    const std::string events = Read(Path("events.jsonl"));
    EXPECT_NE(events.find("\"event\":\"fault\""), std::string::npos) << "the refusal is in the events too";

    std::ofstream(Path("script.txt")) << "frames 2\ntap Canvas/Numbers\nwait 1\ntap Canvas/Missing\n";
    EXPECT_EQ(Replay(), 2);
    ExpectSaid("script.txt:4: no object at \"Canvas/Missing\"\n" + refused);

    std::ofstream(Path("script.txt")) << "frames 2\n";
    EXPECT_EQ(Replay(), 0) << errors.str();
}

}  // namespace
}  // namespace sprout
