#include "shell/DestroyDuplicate.h"

#include "platform/Engine.h"

namespace sprout {

SPROUT_REGISTER(DestroyDuplicate) {}

// The first home screen has two carriers; every later one counts its own two on top of the two kept.
void DestroyDuplicate::OnLoad() {
    if (GetEngine().CountInstances(TypeName()) > 3) Destroy(Object());
}

}  // namespace sprout
