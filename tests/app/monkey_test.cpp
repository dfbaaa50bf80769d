// The random tester on the real app: every screen, the rules checked after every step, the gate never
// passed; and on a broken app, the replay that shows what broke.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "FixturePack.h"
#include "app/App.h"
#include "app/Monkey.h"
#include "app/ReplayScript.h"
#include "platform/Assets.h"
#include "platform/layout/LayoutLoader.h"
#include "shell/MenuController.h"
#include "tests/support/BuiltPack.h"

namespace sprout {
namespace {

namespace fs = std::filesystem;

// Screens that no button of the app leads to.
const std::set<std::string> kUnreachable = {"EffectsDemo"};
constexpr long kSteps = 8000;

class MonkeyOnTheApp : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeyOnTheApp, VisitsEveryScreenAndBreaksNoRule) {
    if (!fs::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    Assets assets = Assets::LoadFromFolder(kBuiltPack);
    LayoutLoader layouts(assets, kSourceLayouts);
    MenuController::StoreAddress = assets.Setting("storeAddress");
    Monkey monkey({GetParam()}, [&](Engine& engine) { StartApp(engine, layouts, kHomeScreen); });

    std::optional<MonkeyFailure> failure = monkey.Run(kSteps);
    std::ostringstream figures;
    monkey.Report(figures);
    ASSERT_FALSE(failure) << failure->problem << "\n" << failure->reproduction;
    EXPECT_EQ(monkey.Figures().steps, kSteps);
    for (const auto& entry : fs::directory_iterator(kSourceLayouts)) {
        std::string screen = entry.path().stem().string();
        if (entry.path().extension() != ".json" || kUnreachable.count(screen)) continue;
        EXPECT_GT(monkey.Figures().screens.count(screen), 0u) << screen << " never visited\n" << figures.str();
    }
    EXPECT_GT(monkey.Figures().gateOpenings, 0) << "the gate was tried\n" << figures.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyOnTheApp, ::testing::Values(1, 2, 3));

// A home screen without the click player breaks a rule at the first step; the monkey says which and
// gives a script that replays to that point.
TEST(Monkey, ABrokenRuleGivesTheReplayThatShowsIt) {
    testing::FixturePack pack;
    pack.WritePack({{kHomeScreen, R"({"objects": [{"name": "Main Camera",
        "components": [{"type": "Camera", "orthographicSize": 5}]}]})"}});
    Assets assets = Assets::LoadFromFolder(pack.Folder().string());
    LayoutLoader layouts(assets, (pack.Folder() / "layouts").string());
    Monkey monkey({7}, [&](Engine& engine) { StartApp(engine, layouts, kHomeScreen); });

    std::optional<MonkeyFailure> failure = monkey.Run(100);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem, "0 objects \"AudioObject\" instead of one");
    EXPECT_EQ(monkey.Figures().steps, 1);
    EXPECT_NE(failure->reproduction.find("# sprout --headless --seed "), std::string::npos) << failure->reproduction;
    std::istringstream script(failure->reproduction);
    EXPECT_EQ(ParseScript(script, "monkey.replay").size(), 1u);
}

// Equal seeds, equal runs: a seed names a run.
TEST(Monkey, RepeatsItselfForASeed) {
    if (!fs::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
    Assets assets = Assets::LoadFromFolder(kBuiltPack);
    LayoutLoader layouts(assets, kSourceLayouts);
    auto run = [&] {
        Monkey monkey({5}, [&](Engine& engine) { StartApp(engine, layouts, kHomeScreen); });
        EXPECT_FALSE(monkey.Run(500));
        return std::make_pair(monkey.Figures().frames, monkey.Figures().screens);
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace sprout
