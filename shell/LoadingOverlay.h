#pragma once
// Takes the loading overlay away again when the screen it announced did not come. A screen loads at
// the start of the frame after it was asked for and replaces the overlay with everything else, so an
// overlay still on show on a later frame covers a screen that could not be built; without this the
// home screen would stay hidden under it and the child would be stuck.
#include "platform/Behaviour.h"

namespace sprout {

class LoadingOverlay : public Behaviour {
    SPROUT_COMPONENT(LoadingOverlay)
public:
    // The overlay's first frame always follows the frame it was shown on.
    void OnFirstFrame() override;
    // Notes the frame the overlay was shown on, and hides it on any later frame.
    void OnEveryFrame() override;

private:
    long shownFrame_ = -1;
    long lastSeenFrame_ = -2;
};

}  // namespace sprout
