#include "shell/ParentsGate.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"

namespace sprout {

namespace {
constexpr double kClockEpsilon = 1e-9;
// Canvas units of the panel the pad moves to each side when it shakes.
constexpr float kShakeWidth = 40;
const char* const kOnes[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                             "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                             "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
}  // namespace

SPROUT_REGISTER(ParentsGate) {
    type.Field("HoldProgress", &ParentsGate::HoldProgress)
        .Field("Gate", &ParentsGate::Gate)
        .Field("Panel", &ParentsGate::Panel)
        .Field("Question", &ParentsGate::Question)
        .Field("Entered", &ParentsGate::Entered)
        .Field("PadLock", &ParentsGate::PadLock)
        .Field("PauseLock", &ParentsGate::PauseLock)
        .Field("HoldHint", &ParentsGate::HoldHint)
        .Field("PopupPanel", &ParentsGate::PopupPanel)
        .Field("Home", &ParentsGate::Home)
        .Operation("Press", &ParentsGate::Press)
        .Operation("CloseGate", &ParentsGate::CloseGate);
}

std::string ParentsGate::NumberWords(int number) {
    if (number < 0 || number > 99) throw Fault("no words for " + std::to_string(number));
    if (number < 20) return kOnes[number];
    std::string words = kTens[number / 10];
    return number % 10 ? words + "-" + kOnes[number % 10] : words;
}

GateQuestion ParentsGate::NewQuestion(const std::function<int(int, int)>& randomRange) {
    // Both columns carry: the ones make ten or more, and so do the tens with the carry, so the sum
    // has three digits and adding column by column without carrying is always wrong.
    int a = 0, b = 0;
    do {
        a = randomRange(10, 100);
        b = randomRange(10, 100);
    } while (a % 10 + b % 10 < 10 || a + b < 100);
    int first = randomRange(0, 10), second = randomRange(0, 10);
    GateQuestion question;
    question.words = NumberWords(a) + " plus " + NumberWords(b) + "\nthen " + NumberWords(first) + " " + NumberWords(second);
    question.answer = std::to_string(a + b) + std::to_string(first) + std::to_string(second);
    return question;
}

void ParentsGate::OnPointerDown() {
    holding_ = false;
    if (Shut()) {
        // The lock on the button shakes: the gate is shut for a while.
        Tween(*PauseLock).ShakeRotation({0, 0, 25}).Over(0.5f).Start();
        return;
    }
    holding_ = true;
    holdStart_ = GetEngine().Clock();
}

void ParentsGate::OnPointerUp() {
    if (holding_) ShowHint();  // let go before the hold was complete
    holding_ = false;
    ShowHold(0);
}

void ParentsGate::OnEveryFrame() {
    double now = GetEngine().Clock();
    PauseLock->SetActive(Shut());
    if (hintUntil_ >= 0 && now + kClockEpsilon >= hintUntil_) {
        hintUntil_ = -1;
        StopTweens(*HoldHint);
        HoldHint->SetLocalScale({1, 1, 1});
        HoldHint->SetActive(false);
    }
    if (wrongUntil_ >= 0 && now + kClockEpsilon >= wrongUntil_) CloseGate();
    if (Gate->ActiveSelf()) FitPanel(*Panel);
    // Tweens come after this in the frame, so the popup's entrance still grows its panel, to the size
    // fitted when it opened.
    if (PopupPanel.Alive() && PopupPanel->ActiveInHierarchy()) FitPanel(*PopupPanel);
    if (!holding_) return;
    double held = now - holdStart_;
    if (held + kClockEpsilon < kHoldSeconds) {
        ShowHold(static_cast<float>(held / kHoldSeconds));
        return;
    }
    holding_ = false;
    ShowHold(0);
    OpenGate();
}

void ParentsGate::ShowHold(float progress) { HoldProgress->fillAmount = progress; }

bool ParentsGate::Shut() const { return GetEngine().Clock() + kClockEpsilon < ShutUntil; }

void ParentsGate::ShowHint() {
    hintUntil_ = GetEngine().Clock() + kHintSeconds;
    HoldHint->SetActive(true);
    HoldHint->SetLocalScale({1, 1, 1});
    // The hand presses down and comes up again, over and over: hold here.
    Tween(*HoldHint).ScaleTo({0.8f, 0.8f, 1}).Over(0.35f).WithEase(Ease::Linear).Looping(LoopMode::PingPong).Start();
}

// A panel keeps its shape and shrinks, never grows, so all of it stays on any screen from the
// narrowest phone held upright to the widest one held across.
void ParentsGate::FitPanel(SceneObject& panel) {
    Vec2 room = panel.Parent()->Require<RectTransform>().RectSize();
    Vec2 size = panel.Require<RectTransform>().RectSize();
    if (size.x <= 0 || size.y <= 0) return;
    float scale = std::min({1.0f, (room.x - 2 * kScreenMargin) / size.x, (room.y - 2 * kScreenMargin) / size.y});
    scale = std::max(scale, 0.01f);  // a screen smaller than the margins still gets a panel, a tiny one
    panel.SetLocalScale({scale, scale, 1});
}

void ParentsGate::OpenGate() {
    GateQuestion question = NewQuestion([this](int low, int high) { return RandomRange(low, high); });
    answer_ = question.answer;
    entered_.clear();
    wrongUntil_ = -1;
    Question->content = question.words;
    ShowEntered();
    PadLock->SetActive(false);
    Gate->SetActive(true);
    FitPanel(*Panel);
}

void ParentsGate::ShowEntered() {
    std::string shown;
    for (int i = 0; i < kAnswerLength; ++i) {
        shown += i == 0 ? "" : i == 3 ? "   " : " ";  // the sum, then the two digits
        shown += i < static_cast<int>(entered_.size()) ? entered_[i] : '_';
    }
    Entered->content = shown;
}

void ParentsGate::Press(int digit) {
    if (answer_.empty()) return;  // the wrong-answer sign, or a key pressed in the frame the gate closed
    if (answer_[entered_.size()] != '0' + digit) {
        // The first wrong key ends the try, so a watcher never sees more than the right keys.
        double pause = std::min(kFirstPause * std::pow(2.0, WrongAnswers), kLongestPause);
        ++WrongAnswers;
        double now = GetEngine().Clock();
        ShutUntil = now + pause;
        answer_.clear();
        wrongUntil_ = now + kWrongAnswerSeconds;
        PadLock->SetActive(true);
        float width = kShakeWidth * Panel->LossyScale().x;
        Tween(*Panel).ShakePosition({width, 0, 0}).Over(static_cast<float>(kWrongAnswerSeconds) * 0.6f).Start();
        return;
    }
    entered_ += static_cast<char>('0' + digit);
    ShowEntered();
    if (entered_.size() < answer_.size()) return;
    WrongAnswers = 0;
    CloseGate();
    if (PopupPanel.Alive()) FitPanel(*PopupPanel);
    Home->EnableRateUs();
}

void ParentsGate::CloseGate() {
    answer_.clear();
    entered_.clear();
    wrongUntil_ = -1;
    PadLock->SetActive(false);
    Gate->SetActive(false);
}

}  // namespace sprout
