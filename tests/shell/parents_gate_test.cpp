// The parents' gate in front of the rate-us popup: hold, question, right and wrong answers.
#include "tests/shell/ShellFixture.h"

#include <set>

#include "platform/ui/Text.h"
#include "shell/ParentsGate.h"

namespace sprout::testing {
namespace {

class Gate : public ShellTest {
protected:
    void BuildHome(SceneObject& root) override {
        ShellTest::BuildHome(root);
        SceneObject& controller = *root.FindPath("Controller");
        auto& parents = root.AddChild("Parents");
        parents.AddComponent<Image>();
        auto& gate = parents.AddComponent<ParentsGate>();
        gate.HoldProgress = &parents.AddChild("HoldBar").AddComponent<Image>();
        gate.Home = controller.GetComponent<InitialisingScript>();

        auto& panel = root.AddChild("GatePanel");
        panel.SetActive(false);
        gate.Gate = panel.Ref();
        gate.Question = &panel.AddChild("Question").AddComponent<Text>();
        gate.AnswerLabels = Array<ComponentRef<Text>>::New();
        for (int slot = 0; slot < 3; ++slot) {
            auto& answer = panel.AddChild("Answer" + std::to_string(slot));
            gate.AnswerLabels.push_back(&answer.AddComponent<Text>());
            OperationArg argument;
            argument.integer = slot;
            Bind(answer, parents, "ParentsGate", "Answer", argument);
        }
        Bind(panel.AddChild("Close"), parents, "ParentsGate", "CloseGate");
        Bind(panel.AddChild("Quit"), controller, "MenuController", "CloseApp");
    }

    ParentsGate& TheGate() const { return *engine.FindPath("Parents")->GetComponent<ParentsGate>(); }
    bool GateOpen() const { return engine.FindPath("GatePanel")->ActiveSelf(); }
    bool PopupOpen() const { return engine.FindPath("RateUs_canvas")->ActiveSelf(); }
    void FingerDown() {
        engine.QueueInput([this] { TheGate().OnPointerDown(); });
        host.Step(engine);
    }
    void FingerUp() {
        engine.QueueInput([this] { TheGate().OnPointerUp(); });
        host.Step(engine);
    }
    std::string Label(const std::string& path) const { return engine.FindPath(path)->GetComponent<Text>()->content; }
    // The slot whose label is the sum that the question asks for.
    int RightSlot() const {
        std::string question = Label("GatePanel/Question");
        int sum = ParseInt(question.substr(0, 1)) + ParseInt(question.substr(4, 1));
        for (int slot = 0; slot < 3; ++slot)
            if (Label("GatePanel/Answer" + std::to_string(slot)) == std::to_string(sum)) return slot;
        return -1;
    }
    void HoldTwoSeconds() {
        FingerDown();
        host.RunFor(engine, ParentsGate::kHoldSeconds);
        FingerUp();
    }
    float HoldFill() const { return engine.FindPath("Parents/HoldBar")->GetComponent<Image>()->fillAmount; }
};

TEST_F(Gate, OpensOnlyAfterTwoSecondsOfHolding) {
    Start();
    FingerDown();
    host.RunFor(engine, 1.0);
    EXPECT_NEAR(HoldFill(), 0.5f, 0.01f) << "the bar shows the hold";
    host.RunFor(engine, 0.95);
    EXPECT_FALSE(GateOpen());
    FingerUp();
    EXPECT_EQ(HoldFill(), 0.0f);
    host.RunFor(engine, 3);
    EXPECT_FALSE(GateOpen()) << "a released hold does not go on counting";

    FingerDown();
    host.Steps(engine, 119);
    EXPECT_FALSE(GateOpen());
    host.Step(engine);  // 120 frames at 60 fps: two seconds
    EXPECT_TRUE(GateOpen());
    EXPECT_FALSE(PopupOpen());
}

// Three different answers, one of them the sum of two numbers from 1 to 5, at a random place.
TEST_F(Gate, AsksASumWithThreeDifferentAnswers) {
    Start();
    std::set<int> rightSlots;
    for (int round = 0; round < 30; ++round) {
        HoldTwoSeconds();
        std::string question = Label("GatePanel/Question");
        ASSERT_EQ(question.size(), 9u) << question;
        int first = ParseInt(question.substr(0, 1)), second = ParseInt(question.substr(4, 1));
        EXPECT_GE(first, 1);
        EXPECT_LE(second, 5);
        EXPECT_EQ(question.substr(1), " + " + question.substr(4, 1) + " = ?");
        std::set<std::string> labels;
        for (int slot = 0; slot < 3; ++slot) labels.insert(Label("GatePanel/Answer" + std::to_string(slot)));
        EXPECT_EQ(labels.size(), 3u);
        ASSERT_GE(RightSlot(), 0);
        rightSlots.insert(RightSlot());
        Press("GatePanel/Close");
        EXPECT_FALSE(GateOpen());
    }
    EXPECT_EQ(rightSlots.size(), 3u) << "the right answer moves around";
}

TEST_F(Gate, RightAnswerShowsTheRateUsPopup) {
    Start();
    HoldTwoSeconds();
    host.ClearEvents();
    Press("GatePanel/Answer" + std::to_string(RightSlot()));
    EXPECT_FALSE(GateOpen());
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"});
}

TEST_F(Gate, WrongAnswerClosesTheGate) {
    Start();
    HoldTwoSeconds();
    Press("GatePanel/Answer" + std::to_string((RightSlot() + 1) % 3));
    EXPECT_FALSE(GateOpen());
    EXPECT_FALSE(PopupOpen());
    // A new hold asks a new question, and the old right place means nothing.
    HoldTwoSeconds();
    EXPECT_TRUE(GateOpen());
}

TEST_F(Gate, OffersQuitting) {
    Start();
    HoldTwoSeconds();
    Press("GatePanel/Quit");
    EXPECT_TRUE(host.QuitRequested());
}

}  // namespace
}  // namespace sprout::testing
