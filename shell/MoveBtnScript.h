#pragma once
// Slides a button in from a marker when its screen opens.
#include "platform/Behaviour.h"

namespace sprout {

class MoveBtnScript : public Behaviour {
    SPROUT_COMPONENT(MoveBtnScript)
public:
    // The marker whose world position the button starts from.
    ObjectRef MoveFromPos;

    // Puts the button at the marker and moves it back to its layout position over one second.
    void OnFirstFrame() override;
};

}  // namespace sprout
