#pragma once
// Keeps the persistent click, effects and music players unique: the copies that a reloaded home
// screen brings remove themselves as they load.
#include "platform/Behaviour.h"

namespace sprout {

class DestroyDuplicate : public Behaviour {
    SPROUT_COMPONENT(DestroyDuplicate)
public:
    // Removes its own object when the persistent carriers already exist.
    void OnLoad() override;
};

}  // namespace sprout
