#pragma once
// A button: a press calls its bound operations in order. A disabled button ignores presses and looks
// the same (screens lock their buttons this way while something changes).
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace sprout {

// An operation that a press calls: a component's registered operation with its argument.
struct ButtonBinding {
    ObjectRef target;                     // the object carrying the component
    std::string component;                // its registered type name
    const OperationInfo* operation = nullptr;
    OperationArg argument;                // for object arguments, the layout may pass the button itself
};

class Button : public Behaviour {
    SPROUT_COMPONENT(Button)
public:
    // Whether presses are taken.
    bool enabled = true;
    // What a press calls, in order.
    std::vector<ButtonBinding> onPress;

    // A press: calls every binding in order when enabled; each call is its own entry into
    // component code, so a fault in one leaves the others to run.
    void Press();
    // The bindings as "Component.Operation", in order.
    std::vector<std::string> Calls() const;
};

}  // namespace sprout
