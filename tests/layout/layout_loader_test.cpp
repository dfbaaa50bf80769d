// The layout loader: a fixture whose fields, arrays, prefab overrides and bindings come out as
// written, and the messages of broken layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/layout/FixturePack.h"
#include "tests/layout/LayoutFolder.h"

namespace sprout {
namespace {

// Opens layouts through the loader on a headless engine and compares what comes out with what was
// written: first a fixture screen, then small layouts that each hold one fault, then the
// folder-wide check. The two component types below give the layouts something to fill; their
// fields take values, and Holder's operations append to this list, which the fixture's SetUp
// empties so that one test's calls don't show in the next. Broken layouts are written to a folder
// of their own per row, and the row's text is looked for both in the engine's fault line and in
// the check's report.
std::vector<std::string> calls;

// A component with a field of every kind the loader reads, and operations of every argument kind.
class Holder : public Behaviour {
    SPROUT_COMPONENT(Holder)
public:
    // The starting values here differ from the ones the fixture test expects (7, 2.5, true,
    // "hello"), so a field the loader skipped shows up as a failure. From a layout, count takes
    // whole numbers from -1e6 to 1e6: 1.5 and 2^63 are both refused.
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 size;
    Vec3 spot;
    // A layout may write this as "#rrggbb", as "#rrggbbaa" or as a list of components from 0 to 1;
    // the rows below refuse "#12345" for its form and [1, 2, 0] for its 2.
    Color tint;
    ObjectRef other;
    // Points into the asset pack and owns nothing, so the pack has to outlive the component. The
    // same holds for sound, letters, words and groups.
    const Sprite* picture = nullptr;
    const SoundClip* sound = nullptr;
    // Written in a layout as an object's path; the loader then looks for an Image on that object
    // and refuses the layout if it has none.
    ComponentRef<Image> image;
    Array<const Sprite*> letters;
    Array<const SoundClip*> words;
    Array<Array<const Sprite*>> groups;
    Array<ComponentRef<Button>> buttons;

    void Tap() { calls.push_back("Tap"); }
    // Dereferences its argument without a test, so a binding to it has to name an object. The
    // recorded name shows which object arrived.
    void Pick(ObjectRef o) { calls.push_back("Pick " + o->Name()); }
    void Choose(int i) { calls.push_back("Choose " + std::to_string(i)); }
};

// The strings are the keys that layouts use, and their order counts: the expected messages list
// "count, speed" for an unknown field and "Tap, Pick, Choose" for an unknown operation, so a new
// entry placed among these changes what those rows must say.
SPROUT_REGISTER(Holder) {
    type.Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("flag", &Holder::flag)
        .Field("label", &Holder::label)
        .Field("size", &Holder::size)
        .Field("spot", &Holder::spot)
        .Field("tint", &Holder::tint)
        .Field("other", &Holder::other)
        .Field("picture", &Holder::picture)
        .Field("sound", &Holder::sound)
        .Field("image", &Holder::image)
        .Field("letters", &Holder::letters)
        .Field("words", &Holder::words)
        .Field("groups", &Holder::groups)
        .Field("buttons", &Holder::buttons)
        .Operation("Tap", &Holder::Tap)
        .Operation("Pick", &Holder::Pick)
        .Operation("Choose", &Holder::Choose);
}

// A component whose field keeps a rule in every layout.
class Tally : public Behaviour {
    SPROUT_COMPONENT(Tally)
public:
    Array<int> counts;
};

SPROUT_REGISTER(Tally) {
    // The rule gets the field's value and returns an empty text when it is kept, or the message
    // for the fault line. It is also applied when a layout leaves the field out, which one row
    // below relies on. std::get throws unless the value holds a list, so the rule fits list fields
    // alone.
    type.Field("counts", &Tally::counts).Requires("counts", [](const FieldValue& value) {
        return std::get<FieldValue::List>(value.value).empty() ? "needs a count" : "";
    });
}

Assets FixturePack() {
    // The tests lean on both the contents and the order. "apple" stands before "ant" so that pack
    // order can be told from alphabetical order, and "sfx/click" lies outside "words/". The broken
    // rows need "letters/9", "words/zebra" and anything under "music/" to stay absent.
    return test::PackOf({"letters/0", "letters/1", "ui/home"}, {"words/apple", "words/ant", "sfx/click"});
}

// SPROUT_SOURCE_DIR must be a string literal, as it is joined to the path by placing the two side
// by side. The path doesn't depend on the directory the tests run from.
const std::string kFixtures = SPROUT_SOURCE_DIR "/tests/layout/fixtures";

struct LayoutLoaderTest : ::testing::Test {
    void SetUp() override {
        calls.clear();
        // Has to come before a screen is loaded by name, since this is how the engine reaches the
        // loader's layouts.
        engine.SetScreenFinder(loader.Finder());
    }
    // Loads and then steps one frame; the tests read the screen after that step.
    void Open(const std::string& screen) {
        engine.LoadScreen(screen);
        host.Step(engine);
    }
    SceneObject& At(const std::string& path) {
        SceneObject* o = engine.FindPath(path);
        // Throwing ends the test with the missing path in its report, where returning a null
        // reference would be undefined behaviour.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Members are built in this order and destroyed in reverse: the loader is given the pack and
    // the engine is given the host, so pack must stay above loader and host above engine.
    Assets pack = FixturePack();
    LayoutLoader loader{pack, kFixtures};
    HeadlessHost host;
    Engine engine{host};
};

TEST_F(LayoutLoaderTest, FixtureFieldsComeOutAsWritten) {
    Open("Fixture");
    // An assertion that stops the test, because a refused layout would leave none of the objects
    // looked up below.
    ASSERT_EQ(engine.ActiveScreenName(), "Fixture");
    EXPECT_TRUE(engine.Log().Faults().empty());

    SceneObject& holderObject = At("Holder");
    EXPECT_EQ(holderObject.Tag(), "Keeper");
    EXPECT_EQ(holderObject.LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(holderObject.LocalScale(), (Vec3{2, 2, 2}));
    // The angle comes back through a conversion from the stored rotation, so it is compared within
    // a small tolerance instead of exactly.
    EXPECT_NEAR(ToEuler(holderObject.LocalRotation()).z, 90, 1e-3);

    auto& h = holderObject.Require<Holder>();
    EXPECT_EQ(h.count, 7);
    EXPECT_FLOAT_EQ(h.speed, 2.5f);
    EXPECT_TRUE(h.flag);
    EXPECT_EQ(h.label, "hello");
    EXPECT_EQ(h.size, (Vec2{3, 4}));
    EXPECT_EQ(h.spot, (Vec3{1, 2, 3}));
    EXPECT_NEAR(h.tint.r, 1, 1e-6);
    // 128 / 255 is about 0.502. One step of a colour byte is about 0.0039, so a tolerance of 0.001
    // still tells 128 from 127 or 129.
    EXPECT_NEAR(h.tint.a, 128 / 255.0, 1e-3);
    // Compares addresses: the reference must lead to the very object in this screen, not to one
    // that merely has the same name.
    EXPECT_EQ(h.other.GetOrNull(), &At("Canvas/Bee"));
    // Also an address: the loader has to hand out the pack's own sprite, not a copy of it.
    EXPECT_EQ(h.picture, pack.FindSprite("letters/0"));
    EXPECT_EQ(h.sound, pack.FindClip("words/apple"));
    EXPECT_EQ(&h.image.Get(), At("Canvas/Bee").GetComponent<Image>());

    ASSERT_EQ(h.letters.size(), 2u);
    EXPECT_EQ(h.letters.at(0)->id, "letters/1");
    // A prefix lists the pack's assets under it, in pack order.
    ASSERT_EQ(h.words.size(), 2u);
    // "apple" first follows the order in FixturePack; sorting by name would put "ant" first. The
    // size of 2 above shows that "sfx/click" was left out.
    EXPECT_EQ(h.words.at(0)->name, "apple");
    EXPECT_EQ(h.words.at(1)->name, "ant");
    ASSERT_EQ(h.groups.size(), 3u);
    EXPECT_EQ(h.groups.at(0).size(), 2u);
    // An inner list written empty still counts as present, with size 0, and keeps its place, so
    // the group after it stays at index 2.
    EXPECT_TRUE(h.groups.at(1).Present());
    EXPECT_EQ(h.groups.at(1).size(), 0u);
    EXPECT_EQ(h.groups.at(2).at(0)->id, "letters/1");
    ASSERT_EQ(h.buttons.size(), 2u);
    EXPECT_EQ(&h.buttons.at(1).Get(), At("Canvas/Row/1").GetComponent<Button>());
    // The reference above was resolved although its object is switched off, and the path lookup
    // finds it too. The object's own switch and the button's enabled field are separate, so each
    // is looked at.
    EXPECT_FALSE(At("Canvas/Row/1").ActiveSelf());
    EXPECT_FALSE(h.buttons.at(1)->enabled);

    auto& camera = At("Main Camera").Require<Camera>();
    EXPECT_EQ(camera.background, (Color{1, 0xE4 / 255.0f, 0xB5 / 255.0f, 1}));
    EXPECT_EQ(At("Canvas").Require<Canvas>().sortOrder, 2);
}

TEST_F(LayoutLoaderTest, PrefabIncludeTakesItsOverrides) {
    Open("Fixture");
    // The include renamed the root and a child, moved the root's rect and changed fields.
    SceneObject& bee = At("Canvas/Bee");
    auto& rect = bee.Require<RectTransform>();
    EXPECT_EQ(rect.anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(rect.offset, (Vec2{80, -80}));
    EXPECT_EQ(rect.size, (Vec2{120, 120}));  // kept from the prefab
    auto& image = bee.Require<Image>();
    // The changed fields are read beside the kept size above, so an include that replaced the
    // whole prefab object instead of merging into it would fail.
    EXPECT_EQ(image.sprite, pack.FindSprite("letters/1"));
    EXPECT_EQ(image.fillMethod, Image::FillMethod::Radial);
    EXPECT_EQ(image.fillOrigin, 2);
    auto& text = At("Canvas/Bee/Caption").Require<Text>();
    // The colour markup stays in the content as plain characters; loading doesn't strip or
    // interpret it.
    EXPECT_EQ(text.content, "<color=#FF0000>B</color>ee");
    EXPECT_EQ(text.alignment, Text::Align::Left);
    // Paths inside a prefab start at its root.
    auto& inner = bee.Require<Holder>();
    // The target is the caption inside this included copy, found although the include gave the
    // root and a child new names.
    EXPECT_EQ(inner.other.GetOrNull(), &At("Canvas/Bee/Caption"));
    EXPECT_EQ(inner.count, 1);
}

TEST_F(LayoutLoaderTest, BindingsCallTheirOperationsInOrder) {
    Open("Fixture");
    auto& button = At("Canvas/Bee").Require<Button>();
    // Read before the press: the names are the component type and the operation joined by a dot,
    // in the order they were bound.
    EXPECT_EQ(button.Calls(), (std::vector<std::string>{"Holder.Tap", "Holder.Pick", "Holder.Choose"}));
    button.Press();
    // The exact list shows order, count and arguments together: none for Tap, an object for Pick,
    // an integer for Choose. "Bee" is the name given by the include.
    EXPECT_EQ(calls, (std::vector<std::string>{"Tap", "Pick Bee", "Choose 4"}));
}

// A folder of layout files written by a test.
using test::LayoutFolder;

// The name must stay "Still here": ExpectBrokenRefused looks for that object to show that the good
// screen survived the refused one.
const char* kGood = R"({"objects": [{"name": "Still here"}]})";
// Has one Holder, no Image and no children. The override rows count on this: "Child" and "Image"
// must be missing, while Holder.count must exist to be given a bad value.
const char* kTag = R"({"name": "Tag", "components": [{"type": "Holder", "count": 1}]})";

struct BrokenCase {
    std::string title;
    std::string layout;    // Broken.json
    // Matched as a part of the line, so a row can begin with file, line and column where the
    // position matters, or leave them out and test the wording alone.
    std::string expected;  // the fault line contains this
};

// Columns count from 1 and point at the part at fault. For a component opening at column 43, an
// unknown field is reported at its key (62), a wrong value at the value (71), and a required field
// left out at the component's opening brace (43). Editing a layout's text, even its spaces, moves
// these numbers.
const BrokenCase kBroken[] = {
    {"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "Broken.json:2:16: bad JSON: expected a key in double quotes, found '}'"},
    {"key written twice", R"({"objects": [{"name": "A", "name": "B"}]})", "Broken.json:1:28: bad JSON: key \"name\" written twice"},
    {"unknown component", "{\"objects\": [\n {\"name\": \"A\", \"components\": [{\"type\": \"Nothing\"}]}]}",
     "Broken.json:2:40: A: unknown component type \"Nothing\""},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cuont": 1}]}]})",
     "Broken.json:1:62: A > Holder.cuont: unknown field \"cuont\" of Holder; expected count, speed"},
    {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "seven"}]}]})",
     "Broken.json:1:71: A > Holder.count: expected an integer, found text \"seven\""},
    {"fraction for an integer", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 1.5}]}]})",
     "A > Holder.count: expected an integer, found number 1.5"},
    {"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "tint": "#12345"}]}]})",
     "A > Holder.tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
    {"bad enumeration name", R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillMethod": "spiral"}]}]})",
     "A > Image.fillMethod: unknown value \"spiral\"; expected one of \"horizontal\", \"vertical\", \"radial\""},
    {"unknown object path", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "other": "A/B"}]}]})",
     "A > Holder.other: no object \"A/B\" from the screen (\"B\" is missing)"},
    {"ambiguous object path",
     R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "C", "components": [{"type": "Holder", "other": "A"}]}]})",
     "C > Holder.other: object path \"A\" is ambiguous"},
    {"component missing on the object", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "image": "A"}]}]})",
     "A > Holder.image: \"A\" has no Image component"},
    {"unknown sprite", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "picture": "letters/9"}]}]})",
     "A > Holder.picture: no sprite \"letters/9\" in the pack; expected a sprite id"},
    {"unknown clip", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sound": "words/zebra"}]}]})",
     "A > Holder.sound: no sound clip \"words/zebra\" in the pack"},
    {"empty prefix", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "words": {"prefix": "music/"}}]}]})",
     "Broken.json:1:82: A > Holder.words: no sound clip in the pack under \"music/\""},
    {"unknown operation",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder"}, {"type": "Button", "onPress": [{"target": "A", "component": "Holder", "operation": "Tapp"}]}]}]})",
     "A > Button.onPress: unknown operation \"Tapp\" of Holder; expected Tap, Pick, Choose"},
    {"argument of the wrong kind",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder"}, {"type": "Button", "onPress": [{"target": "A", "component": "Holder", "operation": "Choose", "argument": "self"}]}]}]})",
     "A > Button.onPress: expected an integer, found text \"self\""},
    {"argument where none is taken",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder"}, {"type": "Button", "onPress": [{"target": "A", "component": "Holder", "operation": "Tap", "argument": 1}]}]}]})",
     "Holder.Tap takes no argument"},
    {"binding to a component the target lacks",
     R"({"objects": [{"name": "A", "components": [{"type": "Button", "onPress": [{"target": "A", "component": "Holder", "operation": "Tap"}]}]}]})",
     "A > Button.onPress: \"A\" has no Holder component"},
    {"a field's rule broken", R"({"objects": [{"name": "A", "components": [{"type": "Tally", "counts": []}]}]})",
     "Broken.json:1:71: A > Tally.counts: needs a count"},
    {"a field's rule broken by leaving the field out", R"({"objects": [{"name": "A", "components": [{"type": "Tally"}]}]})",
     "Broken.json:1:43: A > Tally.counts: needs a count"},
    {"unknown prefab", R"({"objects": [{"prefab": "Nope"}]})", "Broken.json:1:25: (prefab Nope): no prefab \"Nope\""},
    {"override of a missing prefab object", R"({"objects": [{"prefab": "Tag", "overrides": {"Child": {"active": false}}}]})",
     "Broken.json:1:46: (prefab Tag): prefab \"Tag\" has no object \"Child\""},
    {"override of a missing component", R"({"objects": [{"prefab": "Tag", "overrides": {".": {"Image": {"sprite": null}}}}]})",
     "prefab \"Tag\" has no such component"},
    {"bad value in an override",
     R"({"objects": [{"prefab": "Tag", "overrides": {".": {"Holder": {"count": false}}}}]})",
     "Broken.json:1:72: Tag > Holder.count: expected an integer, found false"},
    {"prefab that includes itself", R"({"objects": [{"prefab": "Loop"}]})",
     "Loop.json:1:73: Loop/Inner/(prefab Loop): prefab \"Loop\" includes itself"},
    {"slash in a name", R"({"objects": [{"name": "A/B"}]})", "Broken.json:1:23: A/B: an object's name cannot hold '/'"},
    {"misspelt object key", R"({"objects": [{"name": "A", "childern": []}]})", "A: unknown key \"childern\" in an object"},
    {"unknown anchor", R"({"objects": [{"name": "A", "rect": {"anchor": "middle", "size": [1, 1]}}]})",
     "A: unknown anchor \"middle\""},
    {"position on a rect object", R"({"objects": [{"name": "A", "rect": {"anchor": "stretch"}, "transform": {"position": [1, 1]}}]})",
     "A: an object with a rect is placed by it"},
};

// Numbers beyond the range of their field, and input too large to repeat in full.
const BrokenCase kOutOfRange[] = {
    {"beyond the float range", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e39}]}]})",
     "Broken.json:1:71: A > Holder.speed: expected a number from -1e+06 to 1e+06, found number 1e+39"},
    {"beyond the double range", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e999}]}]})",
     "Broken.json:1:71: bad JSON: number out of range"},
    {"integer of 2^63", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 9223372036854775808}]}]})",
     "Broken.json:1:71: A > Holder.count: expected a number from -1e+06 to 1e+06, found number 9223372036854775808"},
    {"outline too wide",
     R"({"objects": [{"name": "A", "rect": {"size": [1, 1]}, "components": [{"type": "Text", "outlineWidth": 2147483647}]}]})",
     "A > Text.outlineWidth: expected a number from 0 to 100, found number 2147483647"},
    {"canvas of no height", R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "referenceHeight": 0}]}]})",
     "Broken.json:1:81: A > Canvas.referenceHeight: expected a number from 1 to 1e+06, found number 0"},
    {"colour component above 1", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "tint": [1, 2, 0]}]}]})",
     "Broken.json:1:74: A > Holder.tint: expected a number from 0 to 1, found number 2"},
    {"offset far off the screen", R"({"objects": [{"name": "A", "rect": {"offset": [0, 1e7], "size": [1, 1]}}]})",
     "Broken.json:1:51: A: expected a number from -1e+06 to 1e+06, found number 1e+07"},
    {"a key of a thousand letters",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder", ")" + std::string(1000, 'k') + R"(": 1}]}]})",
     "unknown field \"" + std::string(60, 'k') + "... (1000 bytes)\" of Holder"},
    {"a prefab doubling 15 deep", R"({"objects": [{"prefab": "Double0"}]})",
     "the layout makes more than 20000 objects"},
};

// Prefabs that include the next one twice, 15 deep (within the nesting limit): 32768 objects if
// nothing stopped them.
std::map<std::string, std::string> DoublingPrefabs() {
    std::map<std::string, std::string> files;
    // Double0 includes Double1 twice, and so on to Double14, which includes Double15 twice: 2^15 =
    // 32768 leaves, beyond the 20000 objects named in the expected message.
    for (int i = 0; i < 15; ++i) {
        std::string next = "Double" + std::to_string(i + 1);
        files["prefabs/Double" + std::to_string(i) + ".json"] =
            R"({"name": "D", "children": [{"prefab": ")" + next + R"("}, {"prefab": ")" + next + R"("}]})";
    }
    // Ends the chain in a plain object. Without it Double14 would name a prefab the folder lacks,
    // and the row could be refused for that instead of for its size.
    files["prefabs/Double15.json"] = R"({"name": "Leaf"})";
    return files;
}

void ExpectRefused(const BrokenCase& c) {
    Assets pack = FixturePack();
    std::map<std::string, std::string> files;
    // The doubling prefabs are written just for the row that includes them; the other rows don't
    // need the sixteen extra files.
    if (c.layout.find("Double0") != std::string::npos) files = DoublingPrefabs();
    // insert keeps entries already in the map, and none of these names clash with the Double
    // files. Loop.json is broken and is written for each row, so the folder check may report it
    // besides the row's own fault; that is why the helper asks for at least one problem, not
    // exactly one.
    files.insert({{"Good.json", kGood}, {"Broken.json", c.layout}, {"prefabs/Tag.json", kTag},
                  {"prefabs/Loop.json", R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"prefab": "Loop"}]}]})"}});
    // Must stay alive until the call below returns, as its destructor deletes the files.
    LayoutFolder folder(files);
    test::ExpectBrokenRefused(pack, folder.Path(), c.expected);
}

// What a screen opens with: the sprites of its own file on objects left active, at any depth.
TEST(LayoutOpeningSprites, AreThoseOfTheActiveObjectsOfTheScreensOwnFile) {
    const Assets pack = FixturePack();
    // "Under" isn't marked inactive itself but sits below "Hidden", so its sprite must not count.
    // "Unknown" is active but names a sprite the pack lacks.
    test::LayoutFolder folder({
        {"Opening.json", R"({"objects": [
            {"name": "Back", "components": [{"type": "Image", "sprite": "ui/home"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Image", "sprite": "letters/0"}],
             "children": [{"name": "Under", "components": [{"type": "Image", "sprite": "letters/0"}]}]},
            {"name": "Row", "children": [
                {"name": "Shown", "active": true, "components": [{"type": "Image", "sprite": "letters/1"}]},
                {"name": "Unknown", "components": [{"type": "Image", "sprite": "letters/9"}]}]}]})"},
        {"Broken.json", "{\"objects\": ["},
    });
    LayoutLoader loader(pack, folder.Path());
    // Two entries in file order: "Back", then "Shown" one level down. The unknown sprite is
    // dropped and leaves no null in the list.
    const std::vector<const Sprite*> expected{pack.FindSprite("ui/home"), pack.FindSprite("letters/1")};
    EXPECT_EQ(loader.OpeningSprites("Opening"), expected);
    // Unfinished JSON and a screen without a file both give an empty list; an exception escaping
    // from either call would fail the test.
    EXPECT_TRUE(loader.OpeningSprites("Broken").empty());
    EXPECT_TRUE(loader.OpeningSprites("Missing").empty());
}

TEST(LayoutErrors, EachNamesFileLinePlaceAndWhatWasExpected) {
    for (const auto& c : kBroken) {
        // The rows share the same checks, so this title is what tells which one failed. A fatal
        // assertion inside the helper returns from the helper alone, and the loop goes on to the
        // next row.
        SCOPED_TRACE(c.title);
        ExpectRefused(c);
    }
}

TEST(LayoutErrors, EachFieldHasItsRange) {
    for (const auto& c : kOutOfRange) {
        SCOPED_TRACE(c.title);
        // Goes through the same path as the other faults, so a value out of range must also leave
        // the good screen in place and be found by the folder check.
        ExpectRefused(c);
    }
}

TEST(LayoutCheck, ListsEveryProblemOnceAndCountsThem) {
    Assets pack = FixturePack();
    // Both screens include the broken prefab, One.json adds two faults within a single component,
    // Fine.json has none, and Unused.json is a prefab that no screen includes.
    LayoutFolder folder({
        {"One.json", R"({"objects": [{"prefab": "Bad"}, {"name": "A", "components": [{"type": "Holder", "count": "x", "picture": "no/such"}]}]})"},
        {"Two.json", R"({"objects": [{"prefab": "Bad"}]})"},
        {"Fine.json", kGood},
        {"prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "Missing"}]})"},
        {"prefabs/Unused.json", R"({"name": "Unused", "components": [{"type": "Holder", "flag": 1}]})"},
    });
    std::ostringstream problems;
    // Two from One.json, one from Bad.json and one from Unused.json make 4; Two.json adds nothing
    // new. Unlike loading, which logs one fault line for a refused screen, the check carries on
    // past the first fault.
    EXPECT_EQ(CheckLayouts(pack, folder.Path(), problems), 4);
    std::string text = problems.str();
    EXPECT_NE(text.find("One.json:1:90: A > Holder.count: expected an integer"), std::string::npos) << text;
    EXPECT_NE(text.find("One.json:1:106: A > Holder.picture: no sprite \"no/such\""), std::string::npos) << text;
    // A prefab problem shows once though two screens include it; an unused prefab is checked alone.
    EXPECT_NE(text.find("Bad.json:1:41: Bad: unknown component type \"Missing\""), std::string::npos) << text;
    // A number isn't taken for a true or false field, not even 1.
    EXPECT_NE(text.find("Unused.json:1:62: Unused > Holder.flag: expected true or false"), std::string::npos) << text;

    std::ostringstream none;
    // Covers the whole fixtures folder; if the count isn't 0, the problems found are printed with
    // the failure.
    EXPECT_EQ(CheckLayouts(pack, kFixtures, none), 0) << none.str();
}

}  // namespace
}  // namespace sprout
