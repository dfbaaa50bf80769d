/*
 * Registers the camera's two fields by name, with bounds for orthographicSize.
 */
#include "platform/Camera.h"

namespace sprout {

SPROUT_REGISTER(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Within(0.001, kLargestLayoutNumber)
        .Field("background", &Camera::background);
}

}  // namespace sprout
