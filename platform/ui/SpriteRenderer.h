#pragma once
// A 2D picture in the world (outside canvases), and the rectangular box that takes taps on it.
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class SpriteRenderer : public Behaviour {
    SPROUT_COMPONENT(SpriteRenderer)
public:
    // The picture, drawn centred on the object at its bounds times the object's scale.
    const Sprite* sprite = nullptr;
    bool enabled = true;
    Color color{};
    // Pictures of a higher order draw over lower ones.
    int sortingOrder = 0;
};

class TapBox : public Behaviour {
    SPROUT_COMPONENT(TapBox)
public:
    // Width and height in the object's local units, centred on it.
    Vec2 size{1, 1};
    bool enabled = true;
};

}  // namespace sprout
