#pragma once
// The shapes lesson's controller.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class Controller_Shapes : public Behaviour {
    SPROUT_COMPONENT(Controller_Shapes)
public:
    // The content catalogue's shape tables, published by the home screen.
    static inline Array<const Sprite*> ShapeObjectSprites;
    static inline Array<Array<const Sprite*>> ShapePhonicSprites;
    static inline Array<const SoundClip*> ShapeClips;
};

}  // namespace sprout
