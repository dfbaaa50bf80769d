// The parents' gate in front of the rate-us popup: the hold and its hint, the written-out question,
// the pad, the sign and the pause after a wrong key, and how often a reading child and a toddler
// tapping at random get through.
#include "tests/shell/ShellFixture.h"

#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "platform/ui/Canvas.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ParentsGate.h"
#include "tests/shell/GateCode.h"

namespace sprout::testing {
namespace {

class Gate : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    Gate() {
        ParentsGate::ShutUntil = 0;  // a new run of the app
        ParentsGate::WrongAnswers = 0;
        host = HeadlessHost(GetParam());
    }
    void BuildHome(SceneObject& root) override {
        ShellTest::BuildHome(root);
        SceneObject& controller = *root.FindPath("Controller");
        auto& canvas = root.AddChild("Canvas");
        canvas.AddComponent<Canvas>();
        auto& parents = canvas.AddChild("Parents");
        parents.AddComponent<RectTransform>();
        parents.AddComponent<Image>();
        auto& gate = parents.AddComponent<ParentsGate>();
        gate.HoldProgress = &parents.AddChild("HoldBar").AddComponent<Image>();
        gate.PauseLock = parents.AddChild("Lock").Ref();
        gate.HoldHint = parents.AddChild("Hand").Ref();
        gate.PauseLock->SetActive(false);
        gate.HoldHint->SetActive(false);
        gate.Home = controller.GetComponent<InitialisingScript>();

        auto& cover = canvas.AddChild("Gate");
        auto& stretched = cover.AddComponent<RectTransform>();
        stretched.anchorMin = {0, 0};
        stretched.anchorMax = {1, 1};
        stretched.size = {0, 0};
        cover.SetActive(false);
        gate.Gate = cover.Ref();
        auto& panel = cover.AddChild("Panel");
        panel.AddComponent<RectTransform>().size = {1100, 900};
        gate.Panel = panel.Ref();
        gate.Question = &panel.AddChild("Question").AddComponent<Text>();
        gate.Entered = &panel.AddChild("Entered").AddComponent<Text>();
        gate.PadLock = panel.AddChild("Lock").Ref();
        gate.PadLock->SetActive(false);
        for (int digit = 0; digit < 10; ++digit) {
            OperationArg argument;
            argument.integer = digit;
            Bind(panel.AddChild("Key" + std::to_string(digit)), parents, "ParentsGate", "Press", argument);
        }
        Bind(panel.AddChild("Close"), parents, "ParentsGate", "CloseGate");
    }

    ParentsGate& TheGate() const { return *engine.FindPath("Canvas/Parents")->GetComponent<ParentsGate>(); }
    bool Active(const std::string& path) const { return engine.FindPath(path)->ActiveSelf(); }
    bool GateOpen() const { return Active("Canvas/Gate"); }
    bool PopupOpen() const { return Active("RateUs_canvas"); }
    void FingerDown() {
        engine.QueueInput([this] { TheGate().OnPointerDown(); });
        host.Step(engine);
    }
    void FingerUp() {
        engine.QueueInput([this] { TheGate().OnPointerUp(); });
        host.Step(engine);
    }
    std::string Label(const std::string& path) const { return engine.FindPath(path)->GetComponent<Text>()->content; }
    std::string Question() const { return Label("Canvas/Gate/Panel/Question"); }
    std::vector<int> Code() const { return GateCode(Question()); }
    void HoldTwoSeconds() {
        FingerDown();
        host.RunFor(engine, ParentsGate::kHoldSeconds);
        FingerUp();
    }
    void PressKey(int digit) { Press("Canvas/Gate/Panel/Key" + std::to_string(digit)); }
    // Presses a key other than the one wanted after `rightSoFar` right ones, and waits for the gate to close.
    void AnswerWrongly(size_t rightSoFar = 0) {
        PressKey((Code().at(rightSoFar) + 1) % 10);
        host.RunFor(engine, ParentsGate::kWrongAnswerSeconds);
    }
    float HoldFill() const { return engine.FindPath("Canvas/Parents/HoldBar")->GetComponent<Image>()->fillAmount; }
    int Fps() const { return GetParam(); }
};

TEST_P(Gate, OpensOnlyAfterTwoSecondsOfHolding) {
    Start();
    FingerDown();
    host.RunFor(engine, 1.0);
    EXPECT_NEAR(HoldFill(), 0.5f, 0.05f) << "the bar shows the hold";
    host.RunFor(engine, 0.95);
    EXPECT_FALSE(GateOpen());
    FingerUp();
    EXPECT_EQ(HoldFill(), 0.0f);
    host.RunFor(engine, 3);
    EXPECT_FALSE(GateOpen()) << "a released hold does not go on counting";

    FingerDown();
    host.Steps(engine, 2 * Fps() - 1);
    EXPECT_FALSE(GateOpen());
    host.Step(engine);  // two seconds of frames
    EXPECT_TRUE(GateOpen());
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(Active("Canvas/Parents/Hand")) << "a hold long enough needs no hint";
}

// A hold is a held finger: a press whose release is lost (the same finger pressed again elsewhere)
// stops the hold, and only a finger that stays opens the gate.
TEST_P(Gate, APressWhoseReleaseIsLostStopsTheHold) {
    Start();
    PointerInput pointer(engine);
    pointer.Press(0, {640, 400});  // the button, in the middle of the screen
    host.RunFor(engine, 0.5);
    pointer.Press(0, {10, 10});
    host.RunFor(engine, 2 * ParentsGate::kHoldSeconds);
    EXPECT_FALSE(GateOpen());
    EXPECT_EQ(HoldFill(), 0.0f);
    pointer.Press(0, {640, 400});
    host.RunFor(engine, ParentsGate::kHoldSeconds);
    host.Step(engine);  // the press came in the first of those frames
    EXPECT_TRUE(GateOpen());
}

// A tap too short to open the gate shows a hand pressing on the button for a moment; children cannot
// read, so the hint is a picture that moves.
TEST_P(Gate, AShortTapShowsAHandThatPressesAndGoes) {
    Start();
    FingerDown();
    host.RunFor(engine, 0.2);
    FingerUp();
    ASSERT_TRUE(Active("Canvas/Parents/Hand"));
    SceneObject& hand = *engine.FindPath("Canvas/Parents/Hand");
    std::set<float> scales;
    for (int i = 0; i < Fps(); ++i) {
        host.Step(engine);
        scales.insert(hand.LocalScale().x);
    }
    EXPECT_LT(*scales.begin(), 0.9f) << "the hand moves";
    host.RunFor(engine, ParentsGate::kHintSeconds - 1.0);
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_EQ(hand.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(GateOpen());
}

TEST(GateWords, WritesNumbersOut) {
    const std::pair<int, const char*> cases[] = {{0, "zero"},   {7, "seven"},     {13, "thirteen"}, {20, "twenty"},
                                                 {40, "forty"}, {68, "sixty-eight"}, {99, "ninety-nine"}};
    for (auto [number, words] : cases) {
        EXPECT_EQ(ParentsGate::NumberWords(number), words);
        EXPECT_EQ(NumberFromWords(words), number) << "the tests read what the gate writes";
    }
    EXPECT_THROW(ParentsGate::NumberWords(100), Fault);
}

// A sum of two two-digit numbers in words, carrying in both columns, then two digits in words; new at
// every opening, so watching a grown-up teaches nothing.
TEST_P(Gate, AsksASumThatCarriesNewEveryTime) {
    Start();
    std::set<std::string> questions;
    for (int round = 0; round < 20; ++round) {
        HoldTwoSeconds();
        std::istringstream words(Question());
        std::string a, plus, b, then;
        words >> a >> plus >> b >> then;
        int x = NumberFromWords(a), y = NumberFromWords(b);
        EXPECT_GE(std::min(x, y), 10) << Question();
        EXPECT_GE(x % 10 + y % 10, 10) << Question();
        EXPECT_GE(x + y, 100) << Question();
        EXPECT_EQ(Code().size(), 5u) << Question();
        EXPECT_NE(Question().find('\n'), std::string::npos) << "the digits come on a line of their own";
        EXPECT_EQ(Label("Canvas/Gate/Panel/Entered"), "_ _ _   _ _");
        questions.insert(Question());
        Press("Canvas/Gate/Panel/Close");
        EXPECT_FALSE(GateOpen());
    }
    EXPECT_EQ(questions.size(), 20u);
}

TEST_P(Gate, TheAnswerInOrderShowsTheRateUsPopup) {
    Start();
    HoldTwoSeconds();
    std::vector<int> code = Code();
    host.ClearEvents();
    for (int i = 0; i < 4; ++i) PressKey(code[i]);
    EXPECT_EQ(Label("Canvas/Gate/Panel/Entered"), std::to_string(code[0]) + " " + std::to_string(code[1]) + " " +
                                                      std::to_string(code[2]) + "   " + std::to_string(code[3]) + " _");
    EXPECT_TRUE(GateOpen());
    PressKey(code[4]);
    EXPECT_FALSE(GateOpen());
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(SoundsOf("AudioObject"), std::vector<std::string>{"click"});
}

// A wrong key shakes the pad under a lock; the pad stays up, taking no more keys, so the finger's next
// taps end on it; then the gate closes and a lock on the button shows while the pause lasts.
TEST_P(Gate, AWrongKeyShakesThePadUnderALockAndTheLockStaysForThePause) {
    Start();
    HoldTwoSeconds();
    std::vector<int> code = Code();
    PressKey(code[0]);
    SceneObject& panel = *engine.FindPath("Canvas/Gate/Panel");
    Vec3 rest = panel.Position();
    PressKey((code[1] + 1) % 10);
    EXPECT_TRUE(Active("Canvas/Gate/Panel/Lock"));
    float furthest = 0;
    for (int i = 0; i < Fps() / 2; ++i) {
        host.Step(engine);
        furthest = std::max(furthest, std::abs(panel.Position().x - rest.x));
    }
    EXPECT_GT(furthest, 0.0f) << "the pad shakes";
    for (int digit = 0; digit < 10; ++digit) PressKey(digit);
    EXPECT_EQ(Label("Canvas/Gate/Panel/Entered"), std::to_string(code[0]) + " _ _   _ _") << "keys do nothing now";
    EXPECT_TRUE(GateOpen()) << "the pad still covers the screen";
    host.RunFor(engine, ParentsGate::kWrongAnswerSeconds - 0.5 - 10.0 / Fps());
    EXPECT_FALSE(GateOpen());
    EXPECT_EQ(panel.Position(), rest) << "the shake is over";
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(Active("Canvas/Parents/Lock"));

    FingerDown();
    EXPECT_FALSE(Active("Canvas/Parents/Hand")) << "no hint: the lock says why";
    host.RunFor(engine, ParentsGate::kFirstPause);
    FingerUp();
    EXPECT_FALSE(Active("Canvas/Parents/Lock"));
    EXPECT_FALSE(GateOpen());
}

// A wrong key cannot be retried at once; the gate stays shut for 10 s, then 20 s, even across a trip to
// a category and back; a right answer starts the pauses again from 10 s.
TEST_P(Gate, AWrongKeyCannotBeRetriedAtOnce) {
    Start();
    HoldTwoSeconds();
    PressKey(Code()[0]);
    AnswerWrongly(1);
    EXPECT_FALSE(GateOpen());
    EXPECT_FALSE(PopupOpen());

    HoldTwoSeconds();
    EXPECT_FALSE(GateOpen()) << "no retry at once";
    EXPECT_EQ(HoldFill(), 0.0f);
    host.RunFor(engine, ParentsGate::kFirstPause - ParentsGate::kWrongAnswerSeconds - 2 * ParentsGate::kHoldSeconds - 0.5);
    HoldTwoSeconds();
    EXPECT_FALSE(GateOpen()) << "a hold that begins within the pause";
    host.RunFor(engine, 0.5);
    HoldTwoSeconds();
    ASSERT_TRUE(GateOpen()) << "the pause is over";

    AnswerWrongly();
    Open("Alphabets");
    Open("InitialisingScene");
    host.RunFor(engine, 2 * ParentsGate::kFirstPause - ParentsGate::kWrongAnswerSeconds - ParentsGate::kHoldSeconds - 1);
    HoldTwoSeconds();
    EXPECT_FALSE(GateOpen()) << "the second pause is twice as long, and outlives the home screen";
    host.RunFor(engine, 1);
    HoldTwoSeconds();
    ASSERT_TRUE(GateOpen());

    for (int digit : Code()) PressKey(digit);
    ASSERT_TRUE(PopupOpen());
    HoldTwoSeconds();
    AnswerWrongly();
    host.RunFor(engine, ParentsGate::kFirstPause - ParentsGate::kWrongAnswerSeconds);
    HoldTwoSeconds();
    EXPECT_TRUE(GateOpen()) << "after a right answer the pause is 10 s again";
}

// However long a child keeps at it, the pauses grow to ten minutes: a few tries an hour.
TEST_P(Gate, PausesGrowToTheLongest) {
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

INSTANTIATE_TEST_SUITE_P(FrameRates, Gate, ::testing::Values(60, 24));

// A child of five who reads: it knows the number words and the sums of two digits, but not carrying.
// It reads the question as a grown-up would and answers the two digits right, and for the sum it
// tries what such a child tries: the digits it reads, each column's sum written down, each column's
// last digit, the ones' sum alone, or a guess.
std::vector<int> ReadingChildsKeys(const std::string& question, std::mt19937& chance) {
    std::istringstream in(question);
    std::string a, plus, b, then, first, second;
    in >> a >> plus >> b >> then >> first >> second;
    int x = NumberFromWords(a), y = NumberFromWords(b);
    int tens = x / 10 + y / 10, ones = x % 10 + y % 10;
    std::string sum;
    switch (chance() % 5) {
        case 0: sum = std::to_string(x) + std::to_string(y); break;
        case 1: sum = std::to_string(tens) + std::to_string(ones); break;
        case 2: sum = std::to_string(tens % 10) + std::to_string(ones % 10); break;
        case 3: sum = std::to_string(ones); break;
        default:
            for (int i = 0; i < 3; ++i) sum += static_cast<char>('0' + chance() % 10);
    }
    std::vector<int> keys;
    for (char c : sum.substr(0, 3)) keys.push_back(c - '0');
    keys.push_back(NumberFromWords(first));
    keys.push_back(NumberFromWords(second));
    return keys;
}

class GateChildren : public Gate {
protected:
    // A new sitting: no pause is left from the one before.
    void NewSitting() {
        ParentsGate::ShutUntil = 0;
        ParentsGate::WrongAnswers = 0;
    }
    // Ends the try if the gate is still up (a wrong key's sign, or keys left untapped).
    void LeaveTheGate() {
        if (GateOpen()) Press("Canvas/Gate/Panel/Close");
    }
};

// At most one pass in a hundred tries, through the gate itself; and the rate over many more questions.
TEST_P(GateChildren, AReadingChildAlmostNeverGetsThrough) {
    Start();
    std::mt19937 chance(26);
    int passes = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        NewSitting();
        HoldTwoSeconds();
        ASSERT_TRUE(GateOpen());
        for (int key : ReadingChildsKeys(Question(), chance)) PressKey(key);
        passes += PopupOpen();
        engine.FindPath("RateUs_canvas")->SetActive(false);
        LeaveTheGate();
    }
    EXPECT_LE(passes, 1);

    std::mt19937 questions(5);
    auto randomRange = [&](int low, int high) { return low + static_cast<int>(questions() % (high - low)); };
    long many = 0;
    constexpr long kTries = 100000;
    for (long attempt = 0; attempt < kTries; ++attempt) {
        GateQuestion question = ParentsGate::NewQuestion(randomRange);
        std::string keys;
        for (int key : ReadingChildsKeys(question.words, chance)) keys += static_cast<char>('0' + key);
        many += keys == question.answer;
    }
    std::cout << "reading child: " << passes << " of 100 tries through the gate, " << many << " of " << kTries
              << " questions answered\n";
    EXPECT_LE(many, kTries / 1000);
}

// A toddler who, once the gate is open, taps its keys and its close button at random until the gate
// shuts: never through in 10,000 sittings.
TEST_P(GateChildren, ARandomToddlerNeverGetsThrough) {
    Start();
    std::mt19937 chance(23);
    constexpr int kSittings = 10000;
    int passes = 0;
    long taps = 0;
    for (int sitting = 0; sitting < kSittings; ++sitting) {
        NewSitting();
        HoldTwoSeconds();
        ASSERT_TRUE(GateOpen());
        while (GateOpen() && !Active("Canvas/Gate/Panel/Lock")) {
            int target = static_cast<int>(chance() % 11);
            ++taps;
            if (target == 10) Press("Canvas/Gate/Panel/Close");
            else PressKey(target);
        }
        passes += PopupOpen();
        engine.FindPath("RateUs_canvas")->SetActive(false);
        LeaveTheGate();
    }
    std::cout << "random toddler: " << passes << " of " << kSittings << " sittings through the gate (" << taps
              << " taps)\n";
    EXPECT_EQ(passes, 0);
}

// The simulations measure rates, not timing: one cheap frame rate is enough.
INSTANTIATE_TEST_SUITE_P(LowFrameRate, GateChildren, ::testing::Values(10));

}  // namespace
}  // namespace sprout::testing
