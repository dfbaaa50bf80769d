// The parents' gate in front of the rate-us popup: the hold, the written-out digits, the pad, and the
// pause after a wrong key.
#include "tests/shell/ShellFixture.h"

#include <set>

#include "platform/ui/Text.h"
#include "shell/ParentsGate.h"
#include "tests/shell/GateCode.h"

namespace sprout::testing {
namespace {

class Gate : public ShellTest {
protected:
    Gate() {
        ParentsGate::ShutUntil = 0;  // a new run of the app
        ParentsGate::WrongAnswers = 0;
    }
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
        gate.Entered = &panel.AddChild("Entered").AddComponent<Text>();
        for (int digit = 0; digit < 10; ++digit) {
            OperationArg argument;
            argument.integer = digit;
            Bind(panel.AddChild("Key" + std::to_string(digit)), parents, "ParentsGate", "Press", argument);
        }
        Bind(panel.AddChild("Close"), parents, "ParentsGate", "CloseGate");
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
    std::vector<int> Code() const { return GateCode(Label("GatePanel/Question")); }
    void HoldTwoSeconds() {
        FingerDown();
        host.RunFor(engine, ParentsGate::kHoldSeconds);
        FingerUp();
    }
    void PressKey(int digit) { Press("GatePanel/Key" + std::to_string(digit)); }
    // Presses a key other than the one wanted after `rightSoFar` right ones.
    void AnswerWrongly(size_t rightSoFar = 0) { PressKey((Code().at(rightSoFar) + 1) % 10); }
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

// Five digit words, new at every opening, so watching a grown-up teaches nothing.
TEST_F(Gate, AsksFiveWrittenOutDigitsNewEveryTime) {
    Start();
    std::set<std::string> questions;
    for (int round = 0; round < 20; ++round) {
        HoldTwoSeconds();
        std::vector<int> code = Code();
        ASSERT_EQ(code.size(), 5u) << Label("GatePanel/Question");
        for (int digit : code) EXPECT_LT(digit, 10) << Label("GatePanel/Question");
        EXPECT_EQ(Label("GatePanel/Entered"), "_ _ _ _ _");
        questions.insert(Label("GatePanel/Question"));
        Press("GatePanel/Close");
        EXPECT_FALSE(GateOpen());
    }
    EXPECT_EQ(questions.size(), 20u);
}

TEST_F(Gate, TheDigitsInOrderShowTheRateUsPopup) {
    Start();
    HoldTwoSeconds();
    std::vector<int> code = Code();
    host.ClearEvents();
    for (int i = 0; i < 4; ++i) PressKey(code[i]);
    EXPECT_EQ(Label("GatePanel/Entered"), std::to_string(code[0]) + " " + std::to_string(code[1]) + " " +
                                              std::to_string(code[2]) + " " + std::to_string(code[3]) + " _");
    EXPECT_TRUE(GateOpen());
    PressKey(code[4]);
    EXPECT_FALSE(GateOpen());
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"});
}

// A wrong key ends the try at once; the gate stays shut for 10 s, then 20 s, even across a trip to a
// category and back; a right answer starts the pauses again from 10 s.
TEST_F(Gate, AWrongKeyCannotBeRetriedAtOnce) {
    Start();
    HoldTwoSeconds();
    PressKey(Code()[0]);
    AnswerWrongly(1);
    EXPECT_FALSE(GateOpen());
    EXPECT_FALSE(PopupOpen());

    HoldTwoSeconds();
    EXPECT_FALSE(GateOpen()) << "no retry at once";
    EXPECT_EQ(HoldFill(), 0.0f);
    host.RunFor(engine, ParentsGate::kFirstPause - 2 * ParentsGate::kHoldSeconds - 0.5);
    HoldTwoSeconds();
    EXPECT_FALSE(GateOpen()) << "a hold that begins within the pause";
    host.RunFor(engine, 0.5);
    HoldTwoSeconds();
    ASSERT_TRUE(GateOpen()) << "the pause is over";

    AnswerWrongly();
    Open("Alphabets");
    Open("InitialisingScene");
    host.RunFor(engine, 2 * ParentsGate::kFirstPause - ParentsGate::kHoldSeconds - 1);
    HoldTwoSeconds();
    EXPECT_FALSE(GateOpen()) << "the second pause is twice as long, and outlives the home screen";
    host.RunFor(engine, 1);
    HoldTwoSeconds();
    ASSERT_TRUE(GateOpen());

    for (int digit : Code()) PressKey(digit);
    ASSERT_TRUE(PopupOpen());
    HoldTwoSeconds();
    AnswerWrongly();
    host.RunFor(engine, ParentsGate::kFirstPause);
    HoldTwoSeconds();
    EXPECT_TRUE(GateOpen()) << "after a right answer the pause is 10 s again";
}

// However long a child keeps at it, the pauses grow to ten minutes: a few tries an hour.
TEST_F(Gate, PausesGrowToTheLongest) {
    Start();
    int tries = 0;
    while (engine.Clock() < 3600) {
        HoldTwoSeconds();
        if (!GateOpen()) continue;
        ++tries;
        AnswerWrongly();
    }
    EXPECT_LE(ParentsGate::ShutUntil - engine.Clock(), ParentsGate::kLongestPause);
    EXPECT_LE(tries, 14);
    EXPECT_GE(tries, 8);
}

}  // namespace
}  // namespace sprout
