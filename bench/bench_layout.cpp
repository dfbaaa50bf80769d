// Building the largest layout, the home screen with every catalogue array (textures are not part of
// building). With the real home layout and asset pack in place it builds those; until then a stand-in
// of the same size: the real pack's numbers of sprites and clips, 56 phonic arrays by prefix, the
// item arrays written out id by id, the whole clip pool, and the home screen's tree of objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/ScrollView.h"

namespace sprout {
namespace {

// Carries the catalogue arrays the way the home screen's controller does.
class HomeCatalogue : public Behaviour {
    SPROUT_COMPONENT(HomeCatalogue)
public:
    Array<ObjectRef> AllBtns;
    Array<const Sprite*> AlphabetSpriteItems, NumberSpriteItems, CountObjects, ColorSpriteItems, ShapeSpriteItems;
    Array<const SoundClip*> AlphabetSounds, PhonicSounds, NumberSounds, ColorSounds, ShapeSounds;
    Array<Array<const Sprite*>> Phonics;
    const SoundClip* ClickSound = nullptr;
    const SoundClip* EnableSound = nullptr;
    // The layout names these objects by path, such as "Canvas/Loading", so renaming an object in
    // the tree means changing its path in the Controller entry too.
    ObjectRef LoadingCanvas, RateusCanvas;
    // Also given as an object's path; "Canvas/Slider" has to carry a ScrollBar component for this
    // reference to have a target.
    ComponentRef<ScrollBar> ScrollSlider;
    // The body is empty because only the binding of the buttons is built here. It takes an
    // ObjectRef since each button's onPress passes "self" as the argument.
    void Open(ObjectRef) {}
};

// The names registered here are the keys that StandInLayout writes for the Controller, and "Open"
// is the operation its buttons name. A name changed on one side has to change on the other.
SPROUT_REGISTER(HomeCatalogue) {
    type.Field("AllBtns", &HomeCatalogue::AllBtns)
        .Field("AlphabetSpriteItems", &HomeCatalogue::AlphabetSpriteItems)
        .Field("NumberSpriteItems", &HomeCatalogue::NumberSpriteItems)
        .Field("CountObjects", &HomeCatalogue::CountObjects)
        .Field("ColorSpriteItems", &HomeCatalogue::ColorSpriteItems)
        .Field("ShapeSpriteItems", &HomeCatalogue::ShapeSpriteItems)
        .Field("AlphabetSounds", &HomeCatalogue::AlphabetSounds)
        .Field("PhonicSounds", &HomeCatalogue::PhonicSounds)
        .Field("NumberSounds", &HomeCatalogue::NumberSounds)
        .Field("ColorSounds", &HomeCatalogue::ColorSounds)
        .Field("ShapeSounds", &HomeCatalogue::ShapeSounds)
        .Field("Phonics", &HomeCatalogue::Phonics)
        .Field("ClickSound", &HomeCatalogue::ClickSound)
        .Field("EnableSound", &HomeCatalogue::EnableSound)
        .Field("LoadingCanvas", &HomeCatalogue::LoadingCanvas)
        .Field("RateusCanvas", &HomeCatalogue::RateusCanvas)
        .Field("ScrollSlider", &HomeCatalogue::ScrollSlider)
        .Operation("Open", &HomeCatalogue::Open);
}

// Each name becomes one button and its label. The count is tied to the content width of 3600 in
// StandInLayout: the ninth button has offset 200 + 380 * 8 = 3240, while a tenth would get 3620,
// beyond the content.
const char* kCategories[] = {"alphabet", "numbers", "colors", "shapes", "fruits", "vegetables", "professions", "household", "counting"};

// A pack shaped like the real one: 404 sprites and 288 clips.
Assets StandInPack() {
    Assets pack;
    // Adds a sprite with no file behind it, only an id, a name and a token size. The name is what
    // follows the last slash, "0" for "letters/0"; an id without a slash is its own name, because
    // npos + 1 wraps to 0.
    auto sprite = [&](const std::string& id) {
        Sprite s;
        s.id = id;
        s.name = id.substr(id.rfind('/') + 1);
        s.width = s.height = 2;
        pack.Add(s);
    };
    auto clip = [&](const std::string& id) {
        SoundClip c;
        c.id = id;
        c.name = id.substr(id.rfind('/') + 1);
        pack.Add(c);
    };
    // The plain items come first: 26 + 10 + 10 + 10 = 56 sprites. The id ranges here must agree
    // with the ones StandInLayout passes to Ids, letters from 0 to 25 but numbers from 1 to 10.
    for (int i = 0; i < 26; ++i) sprite("letters/" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) sprite("numbers/" + std::to_string(i));
    for (int i = 0; i < 10; ++i) sprite("colors/" + std::to_string(i)), sprite("shapes/" + std::to_string(i));
    // The phonic sprites: 26 * 4 + 10 * 3 + 10 * 4 + 10 * 4 = 214 in 56 folders. With the 56 plain
    // items that makes 270, so the household loop below adds 134 more, from item270 to item403,
    // each taking the current total as its number.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (int k = 0; k < 4; ++k) sprite(std::string("phonics/letters/") + letter + "/word" + letter + std::to_string(k));
    // n * 10 + k keeps the last part of the id distinct between folders: folder 1 holds thing10 to
    // thing12, folder 2 thing20 to thing22.
    for (int n = 1; n <= 10; ++n)
        for (int k = 0; k < 3; ++k) sprite("phonics/numbers/" + std::to_string(n) + "/thing" + std::to_string(n * 10 + k));
    for (int c = 0; c < 10; ++c)
        for (int k = 0; k < 4; ++k) sprite("phonics/colors/c" + std::to_string(c) + "/hue" + std::to_string(c * 10 + k));
    for (int s = 0; s < 10; ++s)
        for (int k = 0; k < 4; ++k) sprite("phonics/shapes/s" + std::to_string(s) + "/form" + std::to_string(s * 10 + k));
    while (pack.SpritesUnder("").size() < 404) sprite("household/item" + std::to_string(pack.SpritesUnder("").size()));
    // The clips add up to 288: 56 for the plain items, 226 words, 5 effects and 1 music loop.
    for (int i = 0; i < 26; ++i) clip("letters/" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) clip("numbers/" + std::to_string(i));
    for (int i = 0; i < 10; ++i) clip("colors/" + std::to_string(i)), clip("shapes/" + std::to_string(i));
    for (int i = 0; i < 226; ++i) clip("words/word" + std::to_string(i));
    for (const char* s : {"click", "pop", "phonic", "tap", "enable"}) clip(std::string("sfx/") + s);
    clip("music/loop");
    return pack;
}

// A JSON array of the ids from first to last, both included: Ids("numbers", 1, 3) gives
// ["numbers/1", "numbers/2", "numbers/3"]. A first above last gives "[]". Nothing is escaped, so
// the folder must not contain quotes.
std::string Ids(const std::string& folder, int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) out += std::string(out.empty() ? "" : ", ") + "\"" + folder + "/" + std::to_string(i) + "\"";
    return "[" + out + "]";
}

// Writes the layout as text, taking the phonic folders and household ids from the pack itself, so
// those two lists follow StandInPack when its numbers change. The other ids are fixed here and
// have to exist in the pack.
std::string StandInLayout(const Assets& pack) {
    std::string phonics;
    std::string lastFolder;
    for (const Sprite* s : pack.SpritesUnder("phonics")) {
        std::string folder = s->id.substr(0, s->id.rfind('/'));
        // Comparing with the previous folder alone is enough to list each one once, as long as the
        // sprites of a folder come one after another. The four sprites of "phonics/letters/A" thus
        // give a single prefix entry.
        if (folder == lastFolder) continue;
        lastFolder = folder;
        phonics += std::string(phonics.empty() ? "" : ", ") + "{\"prefix\": \"" + folder + "\"}";
    }
    std::string buttons, counts;
    int index = 0;
    for (const char* c : kCategories) {
        // The comma goes before every button but the first, since JSON allows none after the last.
        // Buttons are 340 wide and 380 apart, which leaves 40 between neighbours.
        buttons += std::string(index ? "," : "") + R"({"name": ")" + c + R"(", "rect": {"anchor": "left", "offset": [)" +
                   std::to_string(200 + 380 * index) + R"(, 0], "size": [340, 340]}, "components": [
              {"type": "Image", "sprite": "letters/0"},
              {"type": "Button", "onPress": [{"target": "Controller", "component": "HomeCatalogue", "operation": "Open", "argument": "self"}]}],
             "children": [{"name": "Label", "rect": {"anchor": "bottom-wide", "pivot": [0.5, 0], "size": [0, 80]},
                           "components": [{"type": "Text", "content": ")" + c + R"(", "fontSize": 56}]}]})";
        ++index;
    }
    for (const Sprite* s : pack.SpritesUnder("household"))
        counts += std::string(counts.empty() ? "" : ", ") + "\"" + s->id + "\"";
    // The raw string is interrupted wherever a generated list goes in. The tree describes 35
    // objects: 6 at the top, 5 under Canvas and 24 below those. Paths such as
    // "Canvas/Categories/Viewport/Content" repeat the names of the tree and must follow any
    // renaming.
    return R"({"objects": [
  {"name": "Main Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "background": "#FFE4B5"}]},
  {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "letters/1", "sortingOrder": -10}]},
  {"name": "AudioObject", "components": [{"type": "SoundPlayer", "clip": "sfx/click"}]},
  {"name": "BgMusic", "components": [{"type": "SoundPlayer", "clip": "music/loop", "loop": true, "playOnStart": true}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Categories", "rect": {"anchor": "middle-wide", "size": [0, 420]},
     "components": [{"type": "ScrollView", "content": "Canvas/Categories/Viewport/Content", "scrollbar": "Canvas/Slider"}],
     "children": [{"name": "Viewport", "rect": {"anchor": "stretch"}, "children": [
       {"name": "Content", "rect": {"anchor": "left", "pivot": [0, 0.5], "size": [3600, 400]}, "children": [)" + buttons + R"(]}]}]},
    {"name": "Slider", "rect": {"anchor": "bottom", "offset": [0, 80], "size": [1000, 40]},
     "components": [{"type": "Image", "sprite": "letters/2"}, {"type": "ScrollBar", "view": "Canvas/Categories", "handle": "Canvas/Slider/Knob"}],
     "children": [{"name": "Knob", "rect": {"anchor": "left", "size": [60, 60]}, "components": [{"type": "Image", "sprite": "letters/3"}]}]},
    {"name": "Music", "rect": {"anchor": "top-right", "pivot": [1, 1], "offset": [-40, -40], "size": [160, 160]},
     "components": [{"type": "Image", "sprite": "letters/4"}, {"type": "Button"}]},
    {"name": "RateUs_canvas", "active": false, "rect": {"anchor": "stretch"}, "components": [{"type": "Image", "color": "#00000080"}],
     "children": [{"name": "Panel", "rect": {"anchor": "center", "size": [900, 600]}, "components": [{"type": "Image", "sprite": "letters/5"}],
       "children": [
         {"name": "Yes", "rect": {"anchor": "bottom-left", "offset": [200, 100], "size": [240, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]},
         {"name": "No", "rect": {"anchor": "bottom-right", "offset": [-200, 100], "size": [240, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "Loading", "active": false, "rect": {"anchor": "stretch"}, "components": [{"type": "Image", "sprite": "letters/6", "preserveAspect": false}]}
  ]},
  {"name": "Controller", "components": [{"type": "HomeCatalogue",
    "AllBtns": {"childrenOf": "Canvas/Categories/Viewport/Content"},
    "AlphabetSpriteItems": )" + Ids("letters", 0, 25) + R"(,
    "AlphabetSounds": )" + Ids("letters", 0, 25) + R"(,
    "NumberSpriteItems": )" + Ids("numbers", 1, 10) + R"(,
    "NumberSounds": )" + Ids("numbers", 1, 10) + R"(,
    "ColorSpriteItems": )" + Ids("colors", 0, 9) + R"(,
    "ColorSounds": )" + Ids("colors", 0, 9) + R"(,
    "ShapeSpriteItems": )" + Ids("shapes", 0, 9) + R"(,
    "ShapeSounds": )" + Ids("shapes", 0, 9) + R"(,
    "CountObjects": [)" + counts + R"(],
    "PhonicSounds": {"prefix": "words/"},
    "Phonics": [)" + phonics + R"(],
    "ClickSound": "sfx/click", "EnableSound": "sfx/enable",
    "LoadingCanvas": "Canvas/Loading", "RateusCanvas": "Canvas/RateUs_canvas", "ScrollSlider": "Canvas/Slider"}]}
]})";
}

// What is built: the real home layout and pack when both are there and build, else the stand-in.
struct HomeScreen {
    HomeScreen() {
        const std::string realLayouts = SPROUT_SOURCE_DIR "/content/layouts";
        const std::string realPack = SPROUT_BUILD_DIR "/assets";
        std::error_code error;
        // Both files have to be there; the error_code overload makes a failed lookup count as
        // absent instead of throwing.
        if (std::filesystem::exists(realLayouts + "/InitialisingScene.json", error) &&
            std::filesystem::exists(realPack + "/pack.json", error)) {
            pack = Assets::LoadFromFolder(realPack);
            layouts = realLayouts;
            LayoutLoader probe(pack, layouts);
            if (probe.CheckScreen("InitialisingScene").empty()) {
                label = "real home layout";
                return;
            }
        }
        pack = StandInPack();
        layouts = (std::filesystem::temp_directory_path() / "sprout_bench_layouts").string();
        std::filesystem::create_directories(layouts);
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement, before a loader opens it. It has the real screen's file name, which lets
        // Build ask for "InitialisingScene" in either case.
        std::ofstream(layouts + "/InitialisingScene.json") << StandInLayout(pack);
        label = "stand-in of the home layout";
    }
    Assets pack;
    std::string layouts;
    std::string label;
};

// Builds into a fresh root each time, as a screen load does; tearing the screen down is not timed.
void Build(benchmark::State& state, bool parseEachTime) {
    // Static, so the pack is loaded or made once, outside the timed loop, and both benchmarks
    // build the same content even when the library calls this function several times.
    static HomeScreen home;
    HeadlessHost host;
    Engine engine(host);
    // Kept over all iterations, whereas the other mode constructs a new loader for each build
    // inside the timed part.
    LayoutLoader cached(home.pack, home.layouts);
    size_t objects = 0;
    for (auto _ : state) {
        auto root = std::make_unique<SceneObject>(engine, "");
        root->SetActive(false);  // builds without running any hook
        if (parseEachTime) LayoutLoader(home.pack, home.layouts).Build("InitialisingScene", *root);
        else cached.Build("InitialisingScene", *root);
        state.PauseTiming();
        // Set back each time so that the counter tells the size of one build, not the sum over the
        // iterations. Adding up child counts leaves out the root itself.
        objects = 0;
        // A std::function because the lambda calls itself by name, which a variable declared auto
        // would not allow in its own initialiser.
        std::function<void(const SceneObject&)> count = [&](const SceneObject& o) {
            objects += o.ChildCount();
            for (const auto& c : o.Children()) count(*c);
        };
        count(*root);
        // Destroyed by hand while the clock is stopped; left to the end of the loop body, the
        // teardown would fall after ResumeTiming and be measured.
        root.reset();
        state.ResumeTiming();
    }
    state.SetLabel(home.label);
    state.counters["objects"] = static_cast<double>(objects);
}

void BuildHomeScreen(benchmark::State& state) { Build(state, false); }
// Its time less that of BuildHomeScreen is roughly what starting with a fresh loader costs on each
// load.
void ReadParseAndBuildHomeScreen(benchmark::State& state) { Build(state, true); }
BENCHMARK(BuildHomeScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadParseAndBuildHomeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout
