#pragma once
// The screen's orthographic camera: what part of the world the screen shows, and its background.
#include "platform/Behaviour.h"

namespace sprout {

class Camera : public Behaviour {
    SPROUT_COMPONENT(Camera)
public:
    // Half the height of the view in world units.
    float orthographicSize = 5;
    // The colour behind everything.
    Color background{0.53f, 0.81f, 0.98f, 1};
    // Width of the view in world units for a screen of this aspect (width / height).
    float HalfWidth(float aspect) const { return orthographicSize * aspect; }
};

}  // namespace sprout
