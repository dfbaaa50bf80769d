/*
 * Makes the fields of both components available to layouts under their names; what acts on those
 * fields is not done here.
 */
#include "platform/ui/SpriteRenderer.h"

namespace sprout {

SPROUT_REGISTER(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("enabled", &SpriteRenderer::enabled)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

SPROUT_REGISTER(TapBox) { type.Field("size", &TapBox::size).Field("enabled", &TapBox::enabled); }

}  // namespace sprout
