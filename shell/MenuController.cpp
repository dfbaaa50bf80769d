#include "shell/MenuController.h"

#include "platform/Engine.h"
#include "platform/WebAddress.h"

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

void MenuController::GotoHOme() {
    OneClick();
    LoadScreen("InitialisingScene");
}

void MenuController::LoadNUmbersMenu() {
    OneClick();
    LoadScreen("Numbers_Menu");
}

void MenuController::LoadNUmbers() {
    OneClick();
    LoadScreen("Numbers");
}

void MenuController::LoadCounting() {
    OneClick();
    LoadScreen("Numbers_Counting");
}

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
