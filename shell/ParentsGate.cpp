#include "shell/ParentsGate.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace sprout {

namespace {
constexpr double kClockEpsilon = 1e-9;
const char* const kDigitWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}  // namespace

SPROUT_REGISTER(ParentsGate) {
    type.Field("HoldProgress", &ParentsGate::HoldProgress)
        .Field("Gate", &ParentsGate::Gate)
        .Field("Question", &ParentsGate::Question)
        .Field("Entered", &ParentsGate::Entered)
        .Field("Home", &ParentsGate::Home)
        .Operation("Press", &ParentsGate::Press)
        .Operation("CloseGate", &ParentsGate::CloseGate);
}

void ParentsGate::OnPointerDown() {
    holding_ = !Shut();
    holdStart_ = GetEngine().Clock();
}

void ParentsGate::OnPointerUp() {
    holding_ = false;
    ShowHold(0);
}

void ParentsGate::OnEveryFrame() {
    if (!holding_) return;
    double held = GetEngine().Clock() - holdStart_;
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

// Digits may repeat; the words are separated by spaces so a grown-up reads them at a glance.
void ParentsGate::OpenGate() {
    code_.clear();
    std::string words;
    for (int i = 0; i < kCodeLength; ++i) {
        int digit = RandomRange(0, 10);
        code_ += static_cast<char>('0' + digit);
        words += (i ? " " : "") + std::string(kDigitWords[digit]);
    }
    entered_.clear();
    Question->content = words;
    ShowEntered();
    Gate->SetActive(true);
}

void ParentsGate::ShowEntered() {
    std::string shown;
    for (int i = 0; i < kCodeLength; ++i) {
        shown += i ? " " : "";
        shown += i < static_cast<int>(entered_.size()) ? entered_[i] : '_';
    }
    Entered->content = shown;
}

void ParentsGate::Press(int digit) {
    if (code_.empty()) return;  // a key pressed in the frame the gate closed
    if (code_[entered_.size()] != '0' + digit) {
        // The first wrong key ends the try, so a watcher never sees more than the right digits.
        double pause = std::min(kFirstPause * std::pow(2.0, WrongAnswers), kLongestPause);
        ++WrongAnswers;
        ShutUntil = GetEngine().Clock() + pause;
        CloseGate();
        return;
    }
    entered_ += static_cast<char>('0' + digit);
    ShowEntered();
    if (entered_.size() < code_.size()) return;
    WrongAnswers = 0;
    CloseGate();
    Home->EnableRateUs();
}

void ParentsGate::CloseGate() {
    code_.clear();
    entered_.clear();
    Gate->SetActive(false);
}

}  // namespace sprout
