#pragma once
// Fits the camera to the screen's shape: squarer screens (4:3 tablets) see more of the scene.
#include "platform/Behaviour.h"

namespace sprout {

class CameraResize : public Behaviour {
    SPROUT_COMPONENT(CameraResize)
public:
    // The aspect ratio (width / height) that the last fitting used, rounded to two decimals.
    static inline float aspect = 0;

    // Chooses the camera size for the screen's aspect ratio.
    void OnFirstFrame() override;
};

}  // namespace sprout
