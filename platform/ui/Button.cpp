/*
 * Looks up each binding's component by type name at the moment of the press and calls the
 * operation through the engine, so a target that has disappeared costs one logged fault and the
 * remaining bindings still run.
 */
#include "platform/ui/Button.h"

#include "platform/Engine.h"

namespace sprout {

SPROUT_REGISTER(Button) { type.Field("enabled", &Button::enabled); }

void Button::Press() {
    if (!enabled) return;
    // Copied: a bound operation may change the bindings (or load a screen).
    std::vector<ButtonBinding> bindings = onPress;
    for (const auto& b : bindings) {
        SceneObject* target = b.target.GetOrNull();
        Behaviour* component = nullptr;
        if (target)
            for (const auto& c : target->Components())
                if (b.component == c->GetTypeName()) {
                    // The first component of that type wins when an object carries several.
                    component = c.get();
                    break;
                }
        // Built before the component is checked, as the fault message needs it; `operation` must
        // not be null.
        const std::string name = b.component + "." + b.operation->name;
        if (!component) {
            GetEngine().Log().WriteFault("Button \"" + Object().Path() + "\": " + name + ": its object is gone");
            continue;
        }
        GetEngine().CallOperation(*component, *b.operation, b.argument);
    }
}

std::vector<std::string> Button::Calls() const {
    std::vector<std::string> out;
    for (const auto& b : onPress) out.push_back(b.component + "." + b.operation->name);
    return out;
}

}  // namespace sprout
