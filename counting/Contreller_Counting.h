#pragma once
// The counting board's controller.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"

namespace sprout {

class Contreller_Counting : public Behaviour {
    SPROUT_COMPONENT(Contreller_Counting)
public:
    // The pictures of countable things, published by the home screen.
    static inline Array<const Sprite*> CountImages;
};

}  // namespace sprout
