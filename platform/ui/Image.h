#pragma once
// A picture in a user-interface rectangle.
#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/ui/EnumField.h"

namespace sprout {

class Image : public Behaviour {
    SPROUT_COMPONENT(Image)
public:
    enum class FillMethod { Horizontal, Vertical, Radial };
    // The picture shown (none: nothing is drawn).
    const Sprite* sprite = nullptr;
    // A disabled image is not drawn and takes no taps.
    bool enabled = true;
    // Multiplies the picture's colours.
    Color color{};
    // Keeps the picture's own proportions inside the rectangle.
    bool preserveAspect = true;
    // How much of the picture shows, 0 to 1, revealed along `fillMethod` from `fillOrigin`.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    // Takes taps (and so blocks what lies under it) when enabled.
    bool takesTaps = true;
};

template <>
struct EnumNames<Image::FillMethod> {
    static constexpr const char* names[] = {"horizontal", "vertical", "radial"};
};
template <>
struct detail::FieldTraits<Image::FillMethod> : EnumFieldTraits<Image::FillMethod> {};

}  // namespace sprout
