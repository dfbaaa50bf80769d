#include "shell/DestroyDuplicate.h"

#include "platform/Engine.h"

namespace sprout {

SPROUT_REGISTER(DestroyDuplicate) {}

namespace {
// The objects of the home screen that carry this component.
constexpr size_t kCarriers = 3;
}  // namespace

// The first home screen has three carriers (the click, effects and music players); every later one
// counts its own three on top of the three kept.
void DestroyDuplicate::OnLoad() {
    if (GetEngine().CountInstances(TypeName()) > kCarriers) Destroy(Object());
}

}  // namespace sprout
