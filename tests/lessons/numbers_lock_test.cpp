// The swapping picture locks whichever lesson its controller object runs, and the lesson says when
// it is unlocked. Each case is a bare screen with one swapping picture and the chosen controller
// holding one button; the controller's object is inactive, so only the lock and unlock of it run.
#include <gtest/gtest.h>

#include <functional>

#include "lessons/Controller_Alphabet.h"
#include "lessons/Controller_Colors.h"
#include "lessons/Controller_Numbers.h"
#include "lessons/Controller_Shapes.h"
#include "tests/lessons/NumbersScreen.h"

namespace sprout::test {
namespace {

// Attaches a controller to `object` that locks `button`.
using ControllerMaker = std::function<void(SceneObject& object, ObjectRef button)>;

void MakeColors(SceneObject& object, ObjectRef button) {
    auto& c = object.AddComponent<Controller_Colors>();
    c.AllBtns = Array<ObjectRef>{button};
    c.ColorPhonics = Array<ObjectRef>::New();
    c.ColorImage = button;
}
void MakeShapes(SceneObject& object, ObjectRef button) {
    auto& c = object.AddComponent<Controller_Shapes>();
    c.AllBtns = Array<ObjectRef>{button};
    c.ShapePhonics = Array<ObjectRef>::New();
    c.ShapeImage = button;
}
void MakeAlphabet(SceneObject& object, ObjectRef button) {
    object.AddComponent<Controller_Alphabet>().AllButtons = Array<ObjectRef>{button};
}
void MakeNumbers(SceneObject& object, ObjectRef button) {
    auto& c = object.AddComponent<Controller_Numbers>();
    c.AllButtons = Array<ObjectRef>{button};
    c.PhonicObjects = Array<ObjectRef>::New();
}

struct LockScreen : LessonScreen {
    LockScreen(const std::string& name, const ControllerMaker& make, int fps = 60) : LessonScreen({1280, 800}, 1, fps) {
        PublishNumbers(assets);
        engine.AddScreen(name, [this, make](SceneObject& root) {
            AddSoundPlayers(root);
            SceneObject& button = root.AddChild("Button");
            button.AddComponent<Button>();
            SceneObject& controller = root.AddChild("Controller");
            controller.SetActive(false);
            make(controller, button.Ref());
            SceneObject& text = root.AddChild("PhonicText");
            text.AddComponent<Text>();
            SceneObject& picture = root.AddChild("CenterPhonic");
            picture.AddComponent<Image>().sprite = Controller_Numbers::PhonicSpritesNumbers.at(0).at(1);
            picture.AddComponent<Button>();
            auto& swap = picture.AddComponent<PhonicController_Number>();
            swap.PhonicText = text.Ref();
            swap.NumberController = controller.Ref();
            Bind(picture, picture, "PhonicController_Number", "PhonicAnimation");
        });
        engine.LoadScreen(name);
        RunTo(5);
    }
    bool& ButtonEnabled() const { return Object("Button").GetComponent<Button>()->enabled; }
};

TEST(NumberSwapLock, LocksWhicheverLessonItsControllerRunsAndItUnlocksAtItsOwnTime) {
    struct Case {
        const char* lesson;
        ControllerMaker make;
        bool unlocksAtOnce;
    } cases[] = {
        {"colours", MakeColors, false},
        {"shapes", MakeShapes, false},
        {"alphabet", MakeAlphabet, true},
        {"numbers", MakeNumbers, false},
    };
    for (int fps : {60, 24}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.lesson) + " at " + std::to_string(fps) + " fps");
            // The screen's name is another lesson's: the controller, not the name, says what is locked.
            LockScreen s("Colors", c.make, fps);
            // Locked beforehand, so an unlock at once shows as the button coming back in the tap's frame.
            s.ButtonEnabled() = !c.unlocksAtOnce;
            s.Press("CenterPhonic");
            const long tap = s.host.Frame();
            EXPECT_EQ(s.SoundsThisFrame(), std::vector<std::string>{"one suns"});
            EXPECT_EQ(s.ButtonEnabled(), c.unlocksAtOnce);
            if (!c.unlocksAtOnce) {
                s.RunTo(tap + fps - 1);
                EXPECT_FALSE(s.ButtonEnabled());
                s.RunTo(tap + fps);
                EXPECT_TRUE(s.ButtonEnabled()) << "unlocked by a delayed call 1 s later";
            }
            EXPECT_TRUE(s.engine.Log().Faults().empty()) << s.engine.Log().Faults()[0];
        }
    }
}

TEST(NumberSwapLock, AControllerObjectRunningNoLessonEndsTheTapAtTheLock) {
    LockScreen s("Numbers", [](SceneObject& object, ObjectRef) { object.AddComponent<SoundPlayer>(); });
    s.Press("CenterPhonic");
    EXPECT_EQ(s.engine.Log().Lines().front(), "Called");
    ASSERT_EQ(s.engine.Log().Faults().size(), 1u);
    const std::string fault = s.engine.Log().Faults()[0];
    EXPECT_NE(fault.find("runs no lesson to lock"), std::string::npos) << fault;
    EXPECT_TRUE(s.SoundsHeard().empty()) << "nothing after the lock happened";
    EXPECT_TRUE(s.ButtonEnabled());
}

}  // namespace
}  // namespace sprout::test
