/*
 * Looks up component types, fields and operations by linear search and words field types for error
 * messages. The registrations sit in one program-wide registry, each behind its own unique_ptr, so
 * a TypeInfo pointer handed out stays valid while later types are added. With equal names, the one
 * registered first is found.
 */
#include "platform/TypeRegistry.h"

#include "platform/Fault.h"

namespace sprout {

// An array recurses into its element, so a list of sprite lists reads "array of array of sprite";
// `element` must be set whenever `kind` is Array.
std::string FieldType::Describe() const {
    switch (kind) {
        case Kind::Bool: return "boolean";
        case Kind::Int: return "integer";
        case Kind::Float: return "number";
        case Kind::String: return "text";
        case Kind::Vec2: return "2-vector";
        case Kind::Vec3: return "3-vector";
        case Kind::Color: return "colour";
        case Kind::Object: return "scene object";
        case Kind::Sprite: return "sprite";
        case Kind::Clip: return "sound clip";
        case Kind::Component: return "component " + componentType;
        case Kind::Array: return "array of " + element->Describe();
    }
    return "?";
}

// `element` is read only after the kind test, as other kinds leave it null. Sprites and clips do
// not count as references here.
bool FieldType::HoldsReferences() const {
    return kind == Kind::Object || kind == Kind::Component || (kind == Kind::Array && element->HoldsReferences());
}

const char* Describe(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Object: return "a scene object";
        case ArgKind::Int: return "an integer";
    }
    return "?";
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operationName) const {
    for (const auto& op : operations)
        if (op.name == operationName) return &op;
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    // Built on the first call, because registrations run during static initialisation, when a
    // global in another source file might not be constructed yet.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// Matches the exact C++ type; asking for a base class does not find a derived one.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

namespace detail {
void WrongValue(const FieldType& expected) { throw Fault("expected " + expected.Describe()); }
}  // namespace detail

}  // namespace sprout
