#pragma once
// The navigation buttons of every screen and the answers of the rate-us popup.
#include <string>

#include "kit/ScreenBehaviour.h"
#include "platform/Asset.h"

namespace sprout {

class MenuController : public ScreenBehaviour {
    SPROUT_COMPONENT(MenuController)
public:
    const SoundClip* ClickSound = nullptr;
    // The rate-us popup's button to the store page, hidden when the app has no store address.
    ObjectRef RateButton;
    // The picture the popup's panel shows instead when there is no store address: one that does not
    // ask for a rating.
    const Sprite* PlainPanel = nullptr;

    // The app's store page, set by the app at start-up from its settings (never built in); empty
    // when the app has none.
    static inline std::string StoreAddress;

    // Finds the click player; takes the invitation to rate off the popup when there is no store page.
    void OnFirstFrame() override;

    // The click of the navigation buttons.
    void OneClick();
    // Each of these clicks, then loads its screen once the click has ended (no loading overlay).
    void GotoHOme();
    void LoadNUmbersMenu();
    void LoadNUmbers();
    void LoadCounting();
    // Clicks and quits the app.
    void CloseApp();
    // Hides the rate-us popup if it is showing.
    void DisableRateus();
    // Opens the store page; the popup stays open.
    void SubmitReview();

private:
    void ChangeScreen(const char* screen);
    void OfferNoRating();

    bool changing_ = false;  // a screen is on its way
};

}  // namespace sprout
