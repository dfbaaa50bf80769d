/*
 * Registers the image's fields for layouts, with `fillAmount` declared within 0 to 1 and
 * `fillMethod` written by name instead of number.
 */
#include "platform/ui/Image.h"

namespace sprout {

SPROUT_REGISTER(Image) {
    type.Field("sprite", &Image::sprite)
        .Field("enabled", &Image::enabled)
        .Field("color", &Image::color)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillAmount", &Image::fillAmount).Within(0, 1)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("takesTaps", &Image::takesTaps);
}

}  // namespace sprout
