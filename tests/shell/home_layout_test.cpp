// The real home screen, numbers menu and navigation bar built from their layouts and the asset pack,
// driven through pointer input like a child's finger: scroll, open a category, come back, mute, and
// a grown-up through the parents' gate to the store page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "counting/ObjectCounter.h"
#include "lessons/Controller_Alphabet.h"
#include "lessons/Controller_Colors.h"
#include "lessons/Controller_Numbers.h"
#include "lessons/Controller_Shapes.h"
#include "lessons/PhonicController.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "shell/ClickThenLoad.h"
#include "shell/Config.h"
#include "shell/InitialisingScript.h"
#include "shell/MenuController.h"
#include "shell/ParentsGate.h"
#include "tests/shell/GateCode.h"
#include "tests/support/BuiltPack.h"

namespace sprout {
namespace {

const std::string kStore = "https://store.example/sprout";

class RealHome : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack in " << kBuiltPack;
        assets = std::make_unique<Assets>(Assets::LoadFromFolder(kBuiltPack));
        layouts = std::make_unique<LayoutLoader>(*assets, kSourceLayouts);
        StartAt(60);
    }
    // Starts the app anew on the home screen at a frame rate, with a store page or none, and runs its
    // first frame.
    void StartAt(int fps, const std::string& store = kStore) {
        pointer.reset();
        engine.reset();
        host = HeadlessHost(fps, {1280, 800});
        engine = std::make_unique<Engine>(host);
        engine->SetScreenFinder(layouts->Finder());
        pointer = std::make_unique<PointerInput>(*engine);
        Config::SliderValue = 0;
        ParentsGate::ShutUntil = 0;
        ParentsGate::WrongAnswers = 0;
        MenuController::StoreAddress = store;  // as --store-address sets it: the pack has none
        engine->LoadScreen("InitialisingScene");
        host.Step(*engine);
    }
    void TearDown() override { MenuController::StoreAddress.clear(); }

    SceneObject& At(const std::string& path) const {
        SceneObject* object = engine->FindPath(path);
        if (!object) throw Fault("no object at " + path);
        return *object;
    }
    // A press and release at the centre of the object, as a finger would.
    void Tap(const std::string& path) {
        Vec2 pixel = CenterPixel(*engine, At(path));
        pointer->Press(0, pixel);
        host.Step(*engine);
        pointer->Release(0, pixel);
        host.Step(*engine);
    }
    // A finger drags from one pixel to another over `frames` frames.
    void Drag(Vec2 from, Vec2 to, int frames) {
        pointer->Press(0, from);
        host.Step(*engine);
        for (int i = 1; i <= frames; ++i) {
            float t = static_cast<float>(i) / frames;
            pointer->Move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            host.Step(*engine);
        }
        pointer->Release(0, to);
        host.Step(*engine);
    }
    // A grown-up holds the corner button, which opens the gate.
    void HoldTheParentsButton() {
        Vec2 parents = CenterPixel(*engine, At("Canvas/Parents"));
        pointer->Press(0, parents);
        host.RunFor(*engine, ParentsGate::kHoldSeconds + 0.05);
        pointer->Release(0, parents);
        host.Step(*engine);
    }
    // Answers the gate's question, which shows the rate-us popup, and waits until its panel has grown in.
    void AnswerTheGate() {
        for (int digit : testing::GateCode(At("Canvas/Gate/Panel/Question").Require<Text>().content))
            Tap("Canvas/Gate/Panel/Keys/" + std::to_string(digit));
        ASSERT_TRUE(At("Canvas/RateUs_canvas").ActiveSelf());
        host.RunFor(*engine, 1.05);
    }
    SoundPlayer& Player(const std::string& name) const { return engine->Find(name)->Require<SoundPlayer>(); }
    float ScrollValue() const { return At("Canvas/ScrollBar").Require<ScrollBar>().Value(); }
    std::string MusicPicture(const std::string& path) const { return At(path).Require<Image>().sprite->id; }
    size_t Living(const std::string& name) const {
        size_t count = 0;
        engine->ForEachObject([&](SceneObject& o) { count += o.Name() == name && !o.MarkedForDestruction(); });
        return count;
    }

    HeadlessHost host{60, {1280, 800}};
    std::unique_ptr<Assets> assets;
    std::unique_ptr<LayoutLoader> layouts;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PointerInput> pointer;
};

TEST_F(RealHome, LayoutsBuildWithoutProblems) {
    for (const char* screen : {"InitialisingScene", "Numbers_Menu"})
        for (const auto& problem : layouts->CheckScreen(screen)) ADD_FAILURE() << problem.what();
    for (const char* prefab : {"NavigationBar", "MusicButton"})
        for (const auto& problem : layouts->CheckPrefab(prefab)) ADD_FAILURE() << problem.what();
    EXPECT_TRUE(engine->Log().Faults().empty()) << engine->Log().Faults().front();
}

// The catalogue from the pack: item order and names as the reading screens rely on them.
TEST_F(RealHome, PublishesTheCatalogueOfThePack) {
    ASSERT_EQ(Controller_Alphabet::LetterSprites.size(), 26u);
    ASSERT_EQ(Controller_Alphabet::AlphabetPhonicSprites.size(), 26u);
    EXPECT_EQ(Controller_Alphabet::LetterSprites.at(25)->name, "25");
    EXPECT_EQ(Controller_Alphabet::AlphabetClips.at(1)->id, "letters/1");
    for (const auto& letter : Controller_Alphabet::AlphabetPhonicSprites) EXPECT_GE(letter.size(), 3u);
    EXPECT_EQ(Controller_Alphabet::AlphabetPhonicSprites.at(0).at(0)->id.rfind("phonics/letters/A/", 0), 0u);
    ASSERT_EQ(Controller_Numbers::NumberSprites.size(), 10u);
    EXPECT_EQ(Controller_Numbers::NumberSprites.at(9)->name, "10");
    EXPECT_EQ(ObjectCounter::CountSounds.at(9)->id, "numbers/10");
    ASSERT_EQ(Controller_Numbers::PhonicSpritesNumbers.size(), 10u);
    EXPECT_EQ(Controller_Numbers::PhonicSpritesNumbers.at(0).at(0)->id.rfind("phonics/numbers/1/", 0), 0u)
        << "the arrays of 1 and 10 stay apart";
    for (const auto& number : Controller_Numbers::PhonicSpritesNumbers) EXPECT_GE(number.size(), 3u);
    EXPECT_EQ(Controller_Colors::PhonicSpritesColors.at(9).at(0)->id.rfind("phonics/colors/black/", 0), 0u);
    EXPECT_EQ(Controller_Shapes::ShapePhonicSprites.at(9).at(0)->id.rfind("phonics/shapes/hexagon/", 0), 0u);
    // Every phonic picture has its spoken word in the pool.
    for (const auto* table : {&Controller_Alphabet::AlphabetPhonicSprites, &Controller_Numbers::PhonicSpritesNumbers,
                              &Controller_Colors::PhonicSpritesColors, &Controller_Shapes::ShapePhonicSprites})
        for (const auto& pictures : *table)
            for (const Sprite* picture : pictures) {
                bool spoken = false;
                for (const SoundClip* clip : PhonicController::PhonicClips) spoken |= clip->name == picture->name;
                EXPECT_TRUE(spoken) << picture->id;
            }
    EXPECT_EQ(Player("BgMusic").Volume(), 0.2f);
    EXPECT_TRUE(Player("BgMusic").IsPlaying());
}

TEST_F(RealHome, CategoryButtonsComeInOneByOneAndAreBigEnoughForSmallFingers) {
    SceneObject& content = At("Canvas/Categories/Content");
    ASSERT_EQ(content.ChildCount(), 9u);
    EXPECT_TRUE(content.Child(0).ActiveSelf());
    EXPECT_FALSE(content.Child(1).ActiveSelf());
    host.RunFor(*engine, 0.3 * 8 + 0.2);
    for (const auto& button : content.Children()) {
        EXPECT_TRUE(button->ActiveSelf()) << button->Name();
        EXPECT_EQ(button->LocalScale(), (Vec3{1, 1, 1})) << button->Name();
        WorldQuad quad = ElementQuad(button->Require<RectTransform>());
        Vec2 low = WorldToPixel(*engine, quad.corners[0]), high = WorldToPixel(*engine, quad.corners[2]);
        EXPECT_GT(high.x - low.x, 250) << "pixels wide at 1280x800";
    }
}

// The whole road: scroll the row, open the numbers menu, come home, mute, and a grown-up's way to the store.
TEST_F(RealHome, ReplayScrollOpenReturnMuteAndTheGate) {
    host.RunFor(*engine, 3);
    Vec2 middle = CenterPixel(*engine, At("Canvas/Categories"));
    Drag({middle.x + 300, middle.y}, {middle.x - 300, middle.y}, 20);
    float scrolled = ScrollValue();
    EXPECT_GT(scrolled, 0.1f);
    EXPECT_EQ(engine->ActiveScreenName(), "InitialisingScene") << "a drag presses nothing";

    host.ClearEvents();
    Tap("Canvas/Categories/Content/Numbers");
    host.RunFor(*engine, kLongestClickWait + 0.05);  // the click, then the screen
    ASSERT_EQ(engine->ActiveScreenName(), "Numbers_Menu");
    EXPECT_EQ(host.EventsOf("sound").at(0).clip, "click");
    EXPECT_EQ(MusicPicture("Canvas/NavigationBar/Music"), "ui/music_on");

    Tap("Canvas/NavigationBar/Music");
    EXPECT_EQ(Player("BgMusic").Volume(), 0.0f);
    EXPECT_EQ(MusicPicture("Canvas/NavigationBar/Music"), "ui/music_off");
    host.RunFor(*engine, 1);  // the cards have slid in
    Tap("Canvas/NavigationBar/Home");
    host.RunFor(*engine, kLongestClickWait + 0.05);
    ASSERT_EQ(engine->ActiveScreenName(), "InitialisingScene");
    EXPECT_FLOAT_EQ(ScrollValue(), scrolled);
    EXPECT_EQ(MusicPicture("Canvas/Music"), "ui/music_off");
    EXPECT_EQ(Living("AudioObject"), 1u);
    EXPECT_EQ(Living("BgMusic"), 1u);
    size_t clicks = 0, music = 0;
    for (const auto& e : host.EventsOf("sound")) clicks += e.clip == "click", music += e.player == "BgMusic";
    EXPECT_EQ(clicks, 2u);
    EXPECT_EQ(music, 0u) << "the music did not restart";

    // A tap on the parents' button does nothing; a two-second hold opens the gate.
    Tap("Canvas/Parents");
    host.RunFor(*engine, 3);
    EXPECT_FALSE(At("Canvas/Gate").ActiveSelf());
    Vec2 parents = CenterPixel(*engine, At("Canvas/Parents"));
    pointer->Press(0, parents);
    host.RunFor(*engine, 2.05);
    pointer->Release(0, parents);
    host.Step(*engine);
    ASSERT_TRUE(At("Canvas/Gate").ActiveSelf());

    std::string question = At("Canvas/Gate/Panel/Question").Require<Text>().content;
    std::vector<int> code = testing::GateCode(question);
    ASSERT_EQ(code.size(), 5u) << question;
    for (int digit : code) Tap("Canvas/Gate/Panel/Keys/" + std::to_string(digit));
    EXPECT_FALSE(At("Canvas/Gate").ActiveSelf());
    ASSERT_TRUE(At("Canvas/RateUs_canvas").ActiveSelf());
    host.RunFor(*engine, 1);
    pointer->Press(0, middle);  // the popup covers the row
    host.Step(*engine);
    pointer->Release(0, middle);
    host.Steps(*engine, 2);
    EXPECT_EQ(engine->ActiveScreenName(), "InitialisingScene");
    Tap("Canvas/RateUs_canvas/Panel/Rate");
    ASSERT_EQ(host.EventsOf("url").size(), 1u);
    EXPECT_EQ(host.EventsOf("url")[0].address, kStore);
    Tap("Canvas/RateUs_canvas/Panel/Later");
    EXPECT_FALSE(At("Canvas/RateUs_canvas").ActiveSelf());
    EXPECT_TRUE(engine->Log().Faults().empty()) << engine->Log().Faults().front();
}

TEST_F(RealHome, ThreeReturnsHomeKeepOneOfEachPlayerAndTheTablesOfTheirSize) {
    for (int round = 0; round < 3; ++round) {
        engine->LoadScreen("Numbers_Menu");
        host.Step(*engine);
        Tap("Canvas/NavigationBar/Home");
        host.RunFor(*engine, kLongestClickWait + 0.05);
        ASSERT_EQ(engine->ActiveScreenName(), "InitialisingScene");
        EXPECT_EQ(Living("AudioObject"), 1u);
        EXPECT_EQ(Living("BgMusic"), 1u);
        EXPECT_EQ(Controller_Alphabet::AlphabetPhonicSprites.size(), 26u);
        EXPECT_EQ(Controller_Numbers::PhonicSpritesNumbers.size(), 10u);
        EXPECT_EQ(Controller_Colors::PhonicSpritesColors.size(), 10u);
        EXPECT_EQ(Controller_Shapes::ShapePhonicSprites.size(), 10u);
    }
    size_t musicStarts = 0;
    for (const auto& e : host.EventsOf("sound")) musicStarts += e.player == "BgMusic";
    EXPECT_EQ(musicStarts, 1u);
}

TEST_F(RealHome, NumbersMenuLeadsToTheLessonAndToCounting) {
    for (const char* card : {"Canvas/Numbers", "Canvas/Counting"}) {
        engine->LoadScreen("Numbers_Menu");
        host.Step(*engine);
        host.RunFor(*engine, 1);
        host.ClearEvents();
        Tap(card);
        host.RunFor(*engine, kLongestClickWait + 0.05);  // the click, then the screen
        // Until the lesson screens have layouts, opening one is a fault line and the menu stays.
        auto screens = host.EventsOf("screen");
        auto faults = host.EventsOf("fault");
        ASSERT_EQ(screens.size() + faults.size(), 1u) << card;
        std::string wanted = std::string(card) == "Canvas/Numbers" ? "Numbers" : "Numbers_Counting";
        if (!screens.empty()) EXPECT_EQ(screens[0].name, wanted);
        else EXPECT_NE(faults[0].text.find("\"" + wanted + "\""), std::string::npos);
    }
}

// What each frame drawn shows, from the tap on a card until its screen: the home screen, the home
// screen under the loading overlay, or another screen by name.
TEST_F(RealHome, TheOverlayCoversTheHomeScreenFromTheTapUntilTheNewScreenShows) {
    for (int fps : {60, 24}) {
        SCOPED_TRACE(fps);
        StartAt(fps);
        host.RunFor(*engine, 3);
        std::vector<std::string> drawn;
        host.SetDrawHandler([&](Engine& e) {
            if (e.ActiveScreenName() != "InitialisingScene") drawn.push_back(e.ActiveScreenName());
            else drawn.push_back(At("Canvas/Loading").ActiveInHierarchy() ? "overlay" : "home");
        });
        Tap("Canvas/Categories/Content/Alphabet");  // the press's frame, then the release's
        host.RunFor(*engine, kLongestClickWait + 0.1);
        host.SetDrawHandler(nullptr);
        ASSERT_EQ(drawn.front(), "home");
        size_t overlay = 1;
        while (overlay < drawn.size() && drawn[overlay] == "overlay") ++overlay;
        ASSERT_LT(overlay, drawn.size());
        EXPECT_GE(overlay - 1, static_cast<size_t>(0.1 * fps)) << "the overlay shows while the click plays";
        for (size_t i = overlay; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], "Alphabets") << "frame " << i;
    }
}

// A second card tapped while the first one's screen is on its way is not taken: no second click, no
// second screen.
TEST_F(RealHome, ACardTappedWhileAScreenIsOnItsWayIsIgnored) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        StartAt(fps);
        host.RunFor(*engine, 3);
        const Vec2 colors = CenterPixel(*engine, At("Canvas/Categories/Content/Colors"));
        ASSERT_LT(colors.x, 1280) << "the Colors card is on the screen";
        host.ClearEvents();
        Tap("Canvas/Categories/Content/Alphabet");
        host.Steps(*engine, 1);
        pointer->Press(0, colors);
        host.Step(*engine);
        pointer->Release(0, colors);
        host.RunFor(*engine, 1);
        std::vector<std::string> screens;
        for (const auto& e : host.EventsOf("screen")) screens.push_back(e.name);
        EXPECT_EQ(screens, std::vector<std::string>{"Alphabets"});
        EXPECT_EQ(host.EventsOf("sound").at(0).clip, "click");
        EXPECT_NE(host.EventsOf("sound").at(1).clip, "click") << "one click only";
    }
}

// Every button that changes screen lets its click be heard whole: nothing else plays on the click
// player, and no screen comes, until the click has ended.
TEST_F(RealHome, EveryButtonThatChangesScreenLetsItsClickBeHeardWhole) {
    const float click = assets->FindClip("sfx/click")->duration;
    ASSERT_GT(click, 0.05f);
    const char* buttons[] = {"Canvas/NavigationBar/Home", "Canvas/Numbers", "Canvas/Counting"};
    for (int fps : {60, 30}) {
        for (const char* button : buttons) {
            SCOPED_TRACE(std::to_string(fps) + " fps, " + button);
            StartAt(fps);
            engine->LoadScreen("Numbers_Menu");
            host.RunFor(*engine, 1.2);  // the cards have slid in
            host.ClearEvents();
            Tap(button);
            host.RunFor(*engine, 1);
            const auto sounds = host.EventsOf("sound");
            ASSERT_FALSE(sounds.empty());
            ASSERT_EQ(sounds[0].clip, "click");
            const double clicked = sounds[0].t;
            for (size_t i = 1; i < sounds.size(); ++i)
                if (sounds[i].player == "AudioObject") {
                    EXPECT_GE(sounds[i].t + 1e-6, clicked + click) << sounds[i].clip;
                    break;
                }
            const auto screens = host.EventsOf("screen");
            ASSERT_EQ(screens.size(), 1u);
            EXPECT_GE(screens[0].t + 1e-6, clicked + click);
        }
    }
}

// From a phone held upright (9:21) to one held across (21:9), with the tablets between: every key of
// the pad, the close button and the question are on the screen, big enough to hit and take the tap;
// so do the answers of the popup that comes after.
TEST_F(RealHome, TheGateAndThePopupFitEveryScreenShape) {
    const ScreenSize sizes[] = {{1080, 2340}, {800, 1280}, {1024, 768}, {1280, 800}, {2400, 1080}, {2520, 1080}, {1200, 1200}};
    for (ScreenSize size : sizes) {
        const std::string at = " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
        auto onScreen = [&](const std::string& part, bool takesTaps) {
            WorldQuad quad = ElementQuad(At(part).Require<RectTransform>());
            Vec2 low = WorldToPixel(*engine, quad.corners[0]), high = WorldToPixel(*engine, quad.corners[2]);
            float left = std::min(low.x, high.x), right = std::max(low.x, high.x);
            float top = std::min(low.y, high.y), bottom = std::max(low.y, high.y);
            EXPECT_TRUE(left >= 0 && top >= 0 && right <= size.width && bottom <= size.height)
                << part << at << ": " << left << "," << top << " to " << right << "," << bottom;
            if (!takesTaps) return;
            EXPECT_GE(right - left, 0.05f * std::min(size.width, size.height)) << part << " is too small to hit" << at;
            SceneObject* hit = pointer->HitAt(CenterPixel(*engine, At(part)));
            EXPECT_TRUE(hit == &At(part) || (hit && hit->Parent() == &At(part))) << part << " does not take its tap" << at;
        };
        host.SetScreen(size);
        host.Step(*engine);
        HoldTheParentsButton();
        ASSERT_TRUE(At("Canvas/Gate").ActiveSelf()) << at;
        onScreen("Canvas/Gate/Panel/Question", false);
        onScreen("Canvas/Gate/Panel/Entered", false);
        onScreen("Canvas/Gate/Panel/Close", true);
        for (int digit = 0; digit < 10; ++digit) onScreen("Canvas/Gate/Panel/Keys/" + std::to_string(digit), true);

        {
            SCOPED_TRACE(at);
            AnswerTheGate();
        }
        for (const char* answer : {"Rate", "Later", "Quit"}) onScreen(std::string("Canvas/RateUs_canvas/Panel/") + answer, true);
        Tap("Canvas/RateUs_canvas/Panel/Later");
        EXPECT_FALSE(At("Canvas/RateUs_canvas").ActiveSelf()) << at;
    }
}

// With no store page the popup has no "Rate now" and no picture that asks for a rating, and the
// answers left share the panel evenly about its middle; with one, all three do, as the layout has them.
TEST_F(RealHome, ThePopupsAnswersAreCentredWithOrWithoutTheRateButton) {
    struct Case {
        std::string store;
        std::string picture;
        std::vector<std::string> answers;
    };
    const Case cases[] = {{"", "ui/popup_panel", {"Later", "Quit"}}, {kStore, "ui/rateus_panel", {"Rate", "Later", "Quit"}}};
    for (const Case& c : cases) {
        for (ScreenSize size : {ScreenSize{1024, 768}, ScreenSize{2520, 1080}}) {
            SCOPED_TRACE((c.store.empty() ? "no store at " : "a store at ") + std::to_string(size.width));
            StartAt(60, c.store);
            host.SetScreen(size);
            host.RunFor(*engine, 3);
            HoldTheParentsButton();
            AnswerTheGate();
            SceneObject& panel = At("Canvas/RateUs_canvas/Panel");
            EXPECT_EQ(panel.Require<Image>().sprite->id, c.picture);
            std::vector<Vec2> centres;
            for (const auto& child : panel.Children())
                if (child->ActiveSelf() && child->GetComponent<Button>()) centres.push_back(CenterPixel(*engine, *child));
            ASSERT_EQ(centres.size(), c.answers.size());
            for (size_t i = 0; i < c.answers.size(); ++i) {
                SceneObject& answer = At("Canvas/RateUs_canvas/Panel/" + c.answers[i]);
                SceneObject* hit = pointer->HitAt(CenterPixel(*engine, answer));
                EXPECT_TRUE(hit == &answer || (hit && hit->Parent() == &answer)) << c.answers[i] << " takes its tap";
                EXPECT_NEAR(centres[i].x, CenterPixel(*engine, answer).x, 0.5f) << "left to right";
            }
            const float middle = CenterPixel(*engine, panel).x;
            const float step = centres[1].x - centres[0].x;
            WorldQuad first = ElementQuad(At("Canvas/RateUs_canvas/Panel/" + c.answers[0]).Require<RectTransform>());
            EXPECT_GT(step, WorldToPixel(*engine, first.corners[2]).x - WorldToPixel(*engine, first.corners[0]).x)
                << "the answers do not touch";
            for (size_t i = 0; i < centres.size(); ++i) {
                EXPECT_NEAR(centres[i].x - middle, -(centres[centres.size() - 1 - i].x - middle), 1.0f) << "centred";
                EXPECT_NEAR(centres[i].x - centres[0].x, step * static_cast<float>(i), 1.0f) << "evenly";
                EXPECT_NEAR(centres[i].y, centres[0].y, 0.5f) << "in a row";
            }
        }
    }
    EXPECT_TRUE(engine->Log().Faults().empty());
}

// A hold is a held finger: a press whose release never comes, because the same finger pressed again
// elsewhere, stops counting; so does a hold that lets go after a second.
TEST_F(RealHome, AHoldWhoseReleaseIsLostDoesNotOpenTheGate) {
    host.RunFor(*engine, 3);
    Vec2 parents = CenterPixel(*engine, At("Canvas/Parents"));
    pointer->Press(0, parents);
    host.RunFor(*engine, 0.5);
    pointer->Press(0, {parents.x + 600, parents.y});  // the release on the button never came
    host.RunFor(*engine, 3 * ParentsGate::kHoldSeconds);
    EXPECT_FALSE(At("Canvas/Gate").ActiveSelf());
    pointer->Release(0, {parents.x + 600, parents.y});
    host.Step(*engine);

    pointer->Press(1, parents);  // a second finger holds while the first rests elsewhere
    pointer->Press(0, {parents.x + 600, parents.y});
    host.RunFor(*engine, ParentsGate::kHoldSeconds + 0.05);
    EXPECT_TRUE(At("Canvas/Gate").ActiveSelf()) << "a finger that does hold still opens it";
}

}  // namespace
}  // namespace sprout
