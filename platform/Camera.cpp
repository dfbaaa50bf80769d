#include "platform/Camera.h"

namespace sprout {

SPROUT_REGISTER(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize).Field("background", &Camera::background);
}

}  // namespace sprout
