#include "shell/MenuController.h"

#include "platform/Engine.h"
#include "platform/WebAddress.h"
#include "shell/ClickThenLoad.h"

namespace sprout {

SPROUT_REGISTER(MenuController) {
    type.Field("ClickSound", &MenuController::ClickSound)
        .Field("RateButton", &MenuController::RateButton)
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
    AudioObject = Find("AudioObject");
    Audiosource = &AudioObject->Require<SoundPlayer>();
    if (StoreAddress.empty() && RateButton.Alive()) RateButton->SetActive(false);
}

void MenuController::OneClick() {
    Audiosource->clip = ClickSound;
    Audiosource->Play();
}

// The click is heard whole, the same way as a home screen card's; once a screen is on its way,
// the other navigation buttons are not taken.
void MenuController::ChangeScreen(const char* screen) {
    if (changing_) return;
    changing_ = true;
    OneClick();
    LoadAfterTheClick(*this, Audiosource, screen, [this] { changing_ = false; });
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
