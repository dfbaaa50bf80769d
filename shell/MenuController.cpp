#include "shell/MenuController.h"

#include "platform/Engine.h"
#include "platform/WebAddress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/ClickThenLoad.h"

namespace sprout {

SPROUT_REGISTER(MenuController) {
    type.Field("ClickSound", &MenuController::ClickSound)
        .Field("RateButton", &MenuController::RateButton)
        .Field("PlainPanel", &MenuController::PlainPanel)
        .Operation("OneClick", &MenuController::OneClick)
        .Operation("GotoHOme", &MenuController::GotoHOme)
        .Operation("CloseApp", &MenuController::CloseApp)
        .Operation("LoadNUmbersMenu", &MenuController::LoadNUmbersMenu)
        .Operation("LoadNUmbers", &MenuController::LoadNUmbers)
        .Operation("LoadCounting", &MenuController::LoadCounting)
        .Operation("DisableRateus", &MenuController::DisableRateus)
        .Operation("SubmitReview", &MenuController::SubmitReview);
}

void MenuController::OnFirstFrame() {
    FindClickPlayer();
    if (StoreAddress.empty() && RateButton.Alive()) OfferNoRating();
}

// Without a store page the popup has no rate button, and its panel no picture that asks for a
// rating. The answers left, the panel's other children that take taps, share its width evenly, each
// in the middle of its share (as the layout places all three), so that they stay centred.
void MenuController::OfferNoRating() {
    RateButton->SetActive(false);
    SceneObject& panel = *RateButton->Parent();
    if (PlainPanel) panel.Require<Image>().sprite = PlainPanel;
    std::vector<RectTransform*> answers;
    for (const auto& child : panel.Children())
        if (child->ActiveSelf() && child->GetComponent<Button>()) answers.push_back(&child->Require<RectTransform>());
    const RectTransform& area = panel.Require<RectTransform>();
    const float width = area.RectSize().x, count = static_cast<float>(answers.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        RectTransform& answer = *answers[i];
        answer.offset.x = width * ((static_cast<float>(i) + 0.5f) / count - answer.anchorMin.x);
        answer.Place(area.RectSize(), area.pivot);
    }
}

void MenuController::OneClick() { Click(ClickSound); }

// The click is heard whole, the same way as a home screen card's; once a screen is on its way,
// the other navigation buttons are not taken.
void MenuController::ChangeScreen(const char* screen) {
    if (changing_) return;
    changing_ = true;
    OneClick();
    LoadAfterTheClick(*this, clickPlayer, screen, [this] { changing_ = false; });
}

void MenuController::GotoHOme() { ChangeScreen("InitialisingScene"); }

void MenuController::LoadNUmbersMenu() { ChangeScreen("Numbers_Menu"); }

void MenuController::LoadNUmbers() { ChangeScreen("Numbers"); }

void MenuController::LoadCounting() { ChangeScreen("Numbers_Counting"); }

void MenuController::CloseApp() {
    OneClick();
    GetEngine().GetHost().Quit();
}

void MenuController::DisableRateus() {
    if (ObjectRef popup = Find("RateUs_canvas"); popup.Alive()) popup->SetActive(false);
}

void MenuController::SubmitReview() {
    if (!IsSafeWebAddress(StoreAddress))
        throw Fault("the store address \"" + StoreAddress + "\" is not an https address");
    GetEngine().GetHost().OpenAddress(StoreAddress);
}

}  // namespace sprout
