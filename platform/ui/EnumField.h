#pragma once
// Enumerations as layout fields: written as their names ("radial", "center"), read back by name.
#include <iterator>
#include <string>

#include "platform/TypeRegistry.h"

namespace sprout {

// Specialised per enumeration: `names`, in the order of the enumerators.
template <class E>
struct EnumNames;

template <class E>
struct EnumFieldTraits {
    static FieldType Type() { return FieldType::Of(FieldType::Kind::String); }
    static FieldValue Get(const E& value) { return {std::string(EnumNames<E>::names[static_cast<int>(value)])}; }
    static void Set(E& target, const FieldValue& value) {
        auto text = std::get_if<std::string>(&value.value);
        if (!text) detail::WrongValue(Type());
        std::string known;
        for (size_t i = 0; i < std::size(EnumNames<E>::names); ++i) {
            if (*text == EnumNames<E>::names[i]) {
                target = static_cast<E>(i);
                return;
            }
            known += (i ? ", " : "") + std::string("\"") + EnumNames<E>::names[i] + "\"";
        }
        throw Fault("unknown value \"" + *text + "\"; expected one of " + known);
    }
};

}  // namespace sprout
