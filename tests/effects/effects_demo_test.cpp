// The effects demo screen: it builds against the registry and the pack's picture ids, every button
// starts its effect, and the cross stops them all.
#include <gtest/gtest.h>

#include "effects/Animations.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "tests/support/RecipeIds.h"

namespace sprout {
namespace {

// Members are built from top to bottom: the pack before the loader that takes it, the host before
// the engine. SetUp opens the demo screen, so each test begins with one frame already run.
struct EffectsDemoTest : ::testing::Test {
    void SetUp() override {
        engine.SetScreenFinder(loader.Finder());
        engine.LoadScreen("EffectsDemo");
        host.Step(engine);
        ASSERT_EQ(engine.ActiveScreenName(), "EffectsDemo") << (engine.Log().Faults().empty() ? "" : engine.Log().Faults()[0]);
    }
    SceneObject& At(const std::string& path) {
        SceneObject* o = engine.FindPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void Press(const std::string& path) {
        Button* button = At(path).GetComponent<Button>();
        // The press waits in the input queue and runs in the Step that follows, so the button's
        // calls have been made once Press returns. The path must name an object with a Button.
        engine.QueueInput([button] { button->Press(); });
        host.Step(engine);
    }

    Assets pack = RecipeIds();
    LayoutLoader loader{pack, SPROUT_SOURCE_DIR "/content/layouts"};
    HeadlessHost host;
    Engine engine{host};
};

TEST_F(EffectsDemoTest, EveryButtonStartsItsEffectAndTheCrossStopsThemAll) {
    SceneObject& effects = At("Canvas/Effects");
    ASSERT_EQ(effects.ChildCount(), 8u);
    for (size_t i = 0; i < effects.ChildCount(); ++i) {
        SceneObject& picture = effects.Child(i);
        // Counted again before each press, since the effects of the earlier buttons go on running
        // beside the new one.
        size_t before = engine.RunningSequences();
        Press(picture.Path());
        EXPECT_FALSE(picture.Require<Animations>().halt) << picture.Name();
        EXPECT_EQ(engine.RunningSequences(), before + 1) << picture.Name();
    }
    EXPECT_TRUE(engine.Tweens().IsRunning(At("Canvas/Effects/Stretch"), TweenKind::Scale)) << "the picture stretches itself";
    host.RunFor(engine, 1);
    EXPECT_TRUE(engine.Log().Faults().empty()) << engine.Log().Faults()[0];

    Press("Canvas/Stop");
    for (size_t i = 0; i < effects.ChildCount(); ++i) EXPECT_TRUE(effects.Child(i).Require<Animations>().halt);
    // Halting does not end an effect at once: it runs on to its next check, and
    // StartZoomOutShakeZoomIn can need about 2 s.
    host.RunFor(engine, 2.5);
    EXPECT_EQ(engine.RunningSequences(), 0u);
}

}  // namespace
}  // namespace sprout
