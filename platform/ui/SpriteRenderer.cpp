#include "platform/ui/SpriteRenderer.h"

namespace sprout {

SPROUT_REGISTER(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("enabled", &SpriteRenderer::enabled)
        .Field("color", &SpriteRenderer::color).Within(0, 1)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

SPROUT_REGISTER(TapBox) { type.Field("size", &TapBox::size).Field("enabled", &TapBox::enabled); }

}  // namespace sprout
