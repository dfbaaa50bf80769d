/*
 * References hold the object's shared token, not its address, so clearing that one token turns
 * every later Get into a fault.
 */
#include "platform/ObjectRef.h"

#include "platform/SceneObject.h"

namespace sprout {

ObjectRef::ObjectRef(SceneObject* object) : token_(object ? object->Token() : nullptr) {}

SceneObject& ObjectRef::Get() const {
    if (!token_) throw Fault("reference to a scene object that was never set");
    if (!token_->object) throw Fault("reference to a destroyed scene object");
    return *token_->object;
}

}  // namespace sprout
