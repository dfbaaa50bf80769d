#include "shell/ParentsGate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace sprout {

namespace {
constexpr int kSmallest = 1;   // each number of the sum is 1 to 5
constexpr int kLargest = 5;
constexpr double kClockEpsilon = 1e-9;
}  // namespace

SPROUT_REGISTER(ParentsGate) {
    type.Field("HoldProgress", &ParentsGate::HoldProgress)
        .Field("Gate", &ParentsGate::Gate)
        .Field("Question", &ParentsGate::Question)
        .Field("AnswerLabels", &ParentsGate::AnswerLabels)
        .Field("Home", &ParentsGate::Home)
        .Operation("Answer", &ParentsGate::Answer)
        .Operation("CloseGate", &ParentsGate::CloseGate);
}

void ParentsGate::OnPointerDown() {
    holding_ = true;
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

// The right sum sits at a random one of the slots; the others show different, wrong sums.
void ParentsGate::OpenGate() {
    int first = RandomRange(kSmallest, kLargest + 1);
    int second = RandomRange(kSmallest, kLargest + 1);
    int sum = first + second;
    std::vector<int> wrong;
    for (int candidate = 2 * kSmallest; candidate <= 2 * kLargest; ++candidate)
        if (candidate != sum) wrong.push_back(candidate);

    rightSlot_ = RandomRange(0, static_cast<int>(AnswerLabels.size()));
    for (int slot = 0; slot < static_cast<int>(AnswerLabels.size()); ++slot) {
        int shown = sum;
        if (slot != rightSlot_) {
            int pick = RandomRange(0, static_cast<int>(wrong.size()));
            shown = wrong.at(pick);
            wrong.erase(wrong.begin() + pick);
        }
        AnswerLabels.at(slot)->content = std::to_string(shown);
    }
    Question->content = std::to_string(first) + " + " + std::to_string(second) + " = ?";
    Gate->SetActive(true);
}

void ParentsGate::Answer(int slot) {
    bool right = slot == rightSlot_;
    CloseGate();
    if (right) Home->EnableRateUs();
}

void ParentsGate::CloseGate() {
    rightSlot_ = -1;
    Gate->SetActive(false);
}

}  // namespace sprout
