// Hit testing and what presses, drags and the wheel do: the topmost element takes the tap, a disabled
// button ignores its press, the scroll bar and the content move in step.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiScene.h"

namespace sprout {
namespace {

using test::AddElement;
using test::WithImage;

std::vector<std::string> record;

// Records its taps and the presses bound to it.
class HitRecorder : public Behaviour {
    SPROUT_COMPONENT(HitRecorder)
public:
    void OnTap() override { record.push_back("tap " + Object().Name()); }
    void Hit(ObjectRef button) { record.push_back("press " + button->Name()); }
};

SPROUT_REGISTER(HitRecorder) { type.Operation("Hit", &HitRecorder::Hit); }

SceneObject& AddTapBox(SceneObject& root, const std::string& name, Vec3 position, Vec2 size, int sortingOrder) {
    SceneObject& o = root.AddChild(name);
    o.SetLocalPosition(position);
    o.AddComponent<SpriteRenderer>().sortingOrder = sortingOrder;
    o.AddComponent<TapBox>().size = size;
    o.AddComponent<HitRecorder>();
    return o;
}

// Binds a button on `o` to HitRecorder.Hit of `recorder`, passing the button.
Button& AddButton(SceneObject& o, SceneObject& recorder) {
    auto& button = o.AddComponent<Button>();
    const OperationInfo* hit = recorder.Require<HitRecorder>().Type().FindOperation("Hit");
    button.onPress.push_back({recorder.Ref(), "HitRecorder", hit, {o.Ref(), 0}});
    return button;
}

// 1440 x 1080 pixels: one canvas unit is one pixel, one world unit 108 pixels, the origin at (720, 540).
struct PointerTest : ::testing::Test {
    void SetUp() override { record.clear(); }
    void Open(ScreenBuilder build) {
        engine.AddScreen("Test", std::move(build));
        engine.LoadScreen("Test");
        host.Step(engine);
    }
    SceneObject& At(const std::string& path) {
        SceneObject* o = engine.FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void Tap(Vec2 pixel) {
        pointer.Press(0, pixel);
        pointer.Release(0, pixel);
        host.Step(engine);
    }
    HeadlessHost host{60, {1440, 1080}};
    Engine engine{host};
    PointerInput pointer{engine};
};

// A touch queued by an input that is gone before the frame runs is dropped, never run on freed memory.
TEST_F(PointerTest, InputQueuedByAGoneSourceIsDropped) {
    Open([](SceneObject& root) {
        test::AddCamera(root);
        AddTapBox(root, "Box", {0, 0, 0}, {2, 2}, 0);
    });
    {
        PointerInput gone(engine);
        gone.Press(0, {720, 540});
        gone.Release(0, {720, 540});
    }
    host.Step(engine);
    EXPECT_TRUE(record.empty());
    Tap({720, 540});
    EXPECT_EQ(record, std::vector<std::string>{"tap Box"});
}

TEST_F(PointerTest, TheTopmostElementTakesTheTap) {
    Open([](SceneObject& root) {
        test::AddCamera(root);
        // A higher sorting order beats a later place in the tree; of equals the later one is on top.
        AddTapBox(root, "Front", {0, 0, 0}, {2, 2}, 1);
        AddTapBox(root, "Back", {0, 0, 0}, {4, 4}, 0);
        AddTapBox(root, "TwinA", {5, 3, 0}, {1, 1}, 0);
        AddTapBox(root, "TwinB", {5, 3, 0}, {1, 1}, 0);
        AddTapBox(root, "Hidden", {5, -3, 0}, {1, 1}, 0).SetActive(false);
        // The higher sort order is on top though it comes first.
        SceneObject& high = test::AddCanvas(root, "High", 5);
        WithImage(AddElement(high, "Popup", {0, 1}, {0, 1}, {100, -100}, {200, 200}));
        WithImage(AddElement(high, "Over", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 100}));
        SceneObject& low = test::AddCanvas(root, "Low", 0);
        SceneObject& panel = WithImage(AddElement(low, "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 400}));
        WithImage(AddElement(panel, "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}));
        WithImage(AddElement(panel, "Off", {0, 1}, {0, 1}, {0, 0}, {100, 100}), false);
        AddElement(panel, "Words", {1, 1}, {1, 1}, {0, 0}, {100, 100}).AddComponent<Text>();
        WithImage(AddElement(low, "Sibling1", {0, 1}, {0, 1}, {0, 0}, {200, 200}));
        WithImage(AddElement(low, "Sibling2", {0, 1}, {0, 1}, {0, 0}, {200, 200}));
        WithImage(AddElement(low, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}), true, false);
    });
    struct Case {
        Vec2 pixel;
        const char* hit;  // "" for nothing
    };
    const Case cases[] = {
        {{720, 540}, "Front"},      // the image over it takes no taps
        {{560, 540}, "Back"},       //
        {{900, 540}, "Over"},       // canvases over world pictures
        {{1260, 216}, "TwinB"},     //
        {{1260, 864}, ""},          // inactive
        {{200, 830}, "Child"},      // children over their parents
        {{50, 730}, "Panel"},       // a disabled image takes none
        {{350, 730}, "Panel"},      // nor does a text
        {{50, 50}, "Sibling2"},     // later siblings over earlier ones
        {{150, 150}, "Popup"},      // a higher sort order over a lower
        {{1000, 100}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixel.x) + "," + std::to_string(c.pixel.y));
        SceneObject* hit = pointer.HitAt(c.pixel);
        EXPECT_EQ(hit ? hit->Name() : "", c.hit);
    }
    At("High/Popup").SetActive(false);
    EXPECT_EQ(pointer.HitAt({150, 150}), &At("Low/Sibling2"));

    // A tap on a tap box reaches its components on the press; elsewhere nothing is tapped.
    Tap({720, 540});
    Tap({900, 540});
    EXPECT_EQ(record, (std::vector<std::string>{"tap Front"}));
}

TEST_F(PointerTest, ADisabledButtonIgnoresAPress) {
    Open([](SceneObject& root) {
        test::AddCamera(root);
        SceneObject& recorder = root.AddChild("HitRecorder");
        recorder.AddComponent<HitRecorder>();
        SceneObject& canvas = test::AddCanvas(root, "Canvas");
        SceneObject& go = WithImage(AddElement(canvas, "Go", {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {200, 200}));
        AddButton(go, recorder);
        WithImage(AddElement(go, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}));
        SceneObject& locked = WithImage(AddElement(canvas, "Locked", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {200, 200}));
        AddButton(locked, recorder).enabled = false;
    });
    Tap({1020, 540});  // Locked
    EXPECT_TRUE(record.empty());
    Tap({420, 540});  // Go
    Tap({420, 540});  // Go, on its icon
    EXPECT_EQ(record, (std::vector<std::string>{"press Go", "press Go"}));
    // The lock lifted, the same button takes the press.
    At("Canvas/Locked").Require<Button>().enabled = true;
    Tap({1020, 540});
    EXPECT_EQ(record.back(), "press Locked");
    // A press released away from the button presses nothing.
    record.clear();
    pointer.Press(0, {420, 540});
    pointer.Release(0, {720, 540});
    host.Step(engine);
    EXPECT_TRUE(record.empty());
}

// A window 1000 units wide at 4:3 (it stretches across the screen, 440 short), content 3000 wide.
struct ScrollTest : PointerTest {
    void SetUp() override {
        PointerTest::SetUp();
        Open([](SceneObject& root) {
            test::AddCamera(root);
            SceneObject& recorder = root.AddChild("HitRecorder");
            recorder.AddComponent<HitRecorder>();
            SceneObject& canvas = test::AddCanvas(root, "Canvas");
            SceneObject& view = AddElement(canvas, "View", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-440, 200});
            SceneObject& content = AddElement(view, "Content", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 200});
            AddButton(WithImage(AddElement(content, "Item", {0, 0.5f}, {0, 0.5f}, {300, 0}, {200, 200})), recorder);
            SceneObject& bar = AddElement(canvas, "Bar", {0.5f, 0}, {0.5f, 0}, {0, 40}, {1000, 40});
            SceneObject& knob = AddElement(bar, "Knob", {0, 0.5f}, {0, 0.5f}, {0, 0}, {40, 40});
            auto& scrollView = view.AddComponent<ScrollView>();
            auto& scrollBar = bar.AddComponent<ScrollBar>();
            scrollView.content = content.Ref();
            scrollView.scrollbar = &scrollBar;
            scrollBar.view = &scrollView;
            scrollBar.handle = knob.Ref();
        });
    }
    ScrollBar& Bar() { return At("Canvas/Bar").Require<ScrollBar>(); }
    // How far the content's left edge lies left of the window's, in canvas units.
    float Scrolled() {
        WorldQuad window = ElementQuad(At("Canvas/View").Require<RectTransform>());
        WorldQuad content = ElementQuad(At("Canvas/View/Content").Require<RectTransform>());
        return (window.corners[0].x - content.corners[0].x) * 1080 / 10;
    }
    void Drag(Vec2 from, Vec2 to) {
        pointer.Press(0, from);
        pointer.Move(0, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        pointer.Move(0, to);
        pointer.Release(0, to);
        host.Step(engine);
    }
};

TEST_F(ScrollTest, SettingTheValueMovesTheContentAndTheKnob) {
    EXPECT_FLOAT_EQ(Bar().Value(), 0);
    EXPECT_NEAR(Scrolled(), 0, 1e-3);
    Bar().SetValue(0.5f);
    EXPECT_NEAR(Scrolled(), 1000, 1e-2);
    EXPECT_NEAR(At("Canvas/Bar/Knob").LocalPosition().x, 0, 1e-4);  // half-way along the bar
    Bar().SetValue(2);
    EXPECT_FLOAT_EQ(Bar().Value(), 1);
    EXPECT_NEAR(Scrolled(), 2000, 1e-2);
    EXPECT_NEAR(At("Canvas/Bar/Knob").LocalPosition().x, 500, 1e-3);
}

TEST_F(ScrollTest, DraggingAndTheWheelMoveContentAndValueInStep) {
    Bar().SetValue(0.5f);
    // 200 pixels to the left: the content follows the finger, the value goes up by 200 / 2000.
    Drag({720, 540}, {520, 540});
    EXPECT_NEAR(Scrolled(), 1200, 1e-2);
    EXPECT_NEAR(Bar().Value(), 0.6f, 1e-5);
    pointer.Wheel({720, 540}, 1);
    host.Step(engine);
    EXPECT_NEAR(Scrolled(), 1300, 1e-2);
    EXPECT_NEAR(Bar().Value(), 0.65f, 1e-5);
    Drag({300, 540}, {1400, 540});
    EXPECT_NEAR(Scrolled(), 200, 1e-2);
    EXPECT_NEAR(Bar().Value(), 0.1f, 1e-5);
    // Beyond the start the content stops at 0.
    pointer.Wheel({720, 540}, -5);
    host.Step(engine);
    EXPECT_NEAR(Scrolled(), 0, 1e-2);
    EXPECT_FLOAT_EQ(Bar().Value(), 0);
    // Pressing along the bar sets the value there and moves the content.
    Tap({720 - 500 + 250, 1080 - 40});
    EXPECT_NEAR(Bar().Value(), 0.25f, 1e-4);
    EXPECT_NEAR(Scrolled(), 500, 1e-1);
}

TEST_F(ScrollTest, ADragOverAButtonScrollsWithoutPressingIt) {
    Drag({600, 540}, {500, 540});  // starts on Item, which spans 520..720
    EXPECT_TRUE(record.empty());
    EXPECT_NEAR(Scrolled(), 100, 1e-2);
    // A small wobble is still a press.
    pointer.Press(0, {500, 540});
    pointer.Move(0, {505, 542});
    pointer.Release(0, {505, 542});
    host.Step(engine);
    EXPECT_EQ(record, (std::vector<std::string>{"press Item"}));
    EXPECT_NEAR(Scrolled(), 100, 1e-2);
}

TEST_F(ScrollTest, AResizeKeepsTheValue) {
    Bar().SetValue(0.5f);
    host.SetScreen({2400, 1080});  // the window grows to 1960, the range shrinks to 1040
    host.Step(engine);
    EXPECT_FLOAT_EQ(Bar().Value(), 0.5f);
    EXPECT_NEAR(Scrolled(), 520, 1e-2);
}

}  // namespace
}  // namespace sprout
