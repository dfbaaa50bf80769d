#pragma once
// The type registry: every component type's name, factory, fields and operations, registered once next
// to the class. The layout loader sets fields through it, button bindings and delayed calls find
// operations through it, so a name cannot be right in one place and wrong in another.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

namespace sprout {

class Behaviour;

// The largest magnitude of a number in a layout: far beyond any place, size or time on a screen, and
// far inside the 32-bit float range.
inline constexpr double kLargestLayoutNumber = 1e6;

// What a field holds, as the layout loader reads it.
struct FieldType {
    enum class Kind { Bool, Int, Float, String, Vec2, Vec3, Color, Object, Sprite, Clip, Component, Array };
    Kind kind = Kind::Int;
    std::string componentType;                 // Kind::Component: the registered type name
    std::shared_ptr<const FieldType> element;  // Kind::Array: the element type
    // A type of a kind without parameters.
    static FieldType Of(Kind kind) { return {kind, {}, nullptr}; }
    // Human-readable form, e.g. "array of sprite", "component Image".
    std::string Describe() const;
    // True when values of this type contain object or component references.
    bool HoldsReferences() const;
};

// A field's value in type-erased form, for the loader, copies and scene dumps.
struct FieldValue {
    using List = std::vector<FieldValue>;
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, ObjectRef, const Sprite*,
                 const SoundClip*, Behaviour*, List>
        value;
};

// What a field's value must be once a layout has set the component's fields: the problem ("needs
// ..."), or "" when there is none. Layouts that break it are refused by the check and at load.
using FieldRule = std::function<std::string(const FieldValue& value)>;

// A registered field: its name, its type and how to read and write it on a component.
struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<FieldValue(const Behaviour&)> get;
    std::function<void(Behaviour&, const FieldValue&)> set;
    // The numbers a layout may give it (each number of a vector, colour or array alike).
    double low = -kLargestLayoutNumber;
    double high = kLargestLayoutNumber;
    FieldRule rule = {};  // none when any value will do
};

// The argument an operation takes when a button or a delayed call invokes it.
enum class ArgKind { None, Object, Int };

// The argument passed to an operation.
struct OperationArg {
    ObjectRef object;
    int integer = 0;
};

// A registered operation.
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour&, const OperationArg&)> invoke;
};

// Everything registered about one component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // The field of that name, or null.
    const FieldInfo* FindField(const std::string& fieldName) const;
    // The operation of that name, or null.
    const OperationInfo* FindOperation(const std::string& operationName) const;
};

// Name of an argument kind, for messages.
const char* Describe(ArgKind kind);

namespace detail {
template <class T> struct FieldTraits;
}

// Adds fields and operations to one type's registration.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Registers a field that layouts may set.
    template <class V>
    TypeBuilder& Field(const char* name, V T::*member) {
        using Traits = detail::FieldTraits<V>;
        info_.fields.push_back(FieldInfo{
            name, Traits::Type(),
            [member](const Behaviour& b) { return Traits::Get(static_cast<const T&>(b).*member); },
            [member](Behaviour& b, const FieldValue& v) { Traits::Set(static_cast<T&>(b).*member, v); }});
        return *this;
    }
    // Limits the numbers of the field registered last to [low, high].
    TypeBuilder& Within(double low, double high) {
        info_.fields.back().low = low;
        info_.fields.back().high = high;
        return *this;
    }
    // Gives the field of that name, registered before, the rule its value keeps in every layout.
    TypeBuilder& Requires(const std::string& fieldName, FieldRule rule) {
        for (auto& field : info_.fields)
            if (field.name == fieldName) {
                field.rule = std::move(rule);
                return *this;
            }
        throw std::logic_error(info_.name + " has no field \"" + fieldName + "\" to give a rule");
    }
    // Registers an operation without an argument.
    TypeBuilder& Operation(const char* name, void (T::*method)()) {
        info_.operations.push_back({name, ArgKind::None, [method](Behaviour& b, const OperationArg&) {
                                        (static_cast<T&>(b).*method)();
                                    }});
        return *this;
    }
    // Registers an operation that takes a scene object (a button passes itself).
    TypeBuilder& Operation(const char* name, void (T::*method)(ObjectRef)) {
        info_.operations.push_back({name, ArgKind::Object, [method](Behaviour& b, const OperationArg& a) {
                                        (static_cast<T&>(b).*method)(a.object);
                                    }});
        return *this;
    }
    // Registers an operation that takes an integer.
    TypeBuilder& Operation(const char* name, void (T::*method)(int)) {
        info_.operations.push_back({name, ArgKind::Int, [method](Behaviour& b, const OperationArg& a) {
                                        (static_cast<T&>(b).*method)(a.integer);
                                    }});
        return *this;
    }

private:
    TypeInfo& info_;
};

// The registry of all component types of the program.
class TypeRegistry {
public:
    // The program's registry.
    static TypeRegistry& Global();
    // Registers T (called once per type, at start-up, by SPROUT_REGISTER).
    template <class T>
    bool Add() {
        auto info = std::make_unique<TypeInfo>();
        info->name = T::TypeName();
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(*info);
        T::Describe(builder);
        types_.push_back(std::move(info));
        return true;
    }
    // The type registered under that name, or null.
    const TypeInfo* Find(const std::string& name) const;
    // The registration of a C++ type, or null.
    const TypeInfo* Find(std::type_index type) const;
    // Every registered type, in registration order.
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

namespace detail {

[[noreturn]] void WrongValue(const FieldType& expected);

template <class V>
struct PlainTraits {
    static FieldValue Get(const V& v) { return {v}; }
    static void Set(V& target, const FieldValue& v) {
        if (auto p = std::get_if<V>(&v.value)) target = *p;
        else WrongValue(FieldTraits<V>::Type());
    }
};

template <> struct FieldTraits<bool> : PlainTraits<bool> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Bool); } };
template <> struct FieldTraits<int> : PlainTraits<int> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Int); } };
template <> struct FieldTraits<float> : PlainTraits<float> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Float); } };
template <> struct FieldTraits<std::string> : PlainTraits<std::string> { static FieldType Type() { return FieldType::Of(FieldType::Kind::String); } };
template <> struct FieldTraits<Vec2> : PlainTraits<Vec2> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Vec2); } };
template <> struct FieldTraits<Vec3> : PlainTraits<Vec3> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Vec3); } };
template <> struct FieldTraits<Color> : PlainTraits<Color> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Color); } };
template <> struct FieldTraits<ObjectRef> : PlainTraits<ObjectRef> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Object); } };
template <> struct FieldTraits<const Sprite*> : PlainTraits<const Sprite*> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Sprite); } };
template <> struct FieldTraits<const SoundClip*> : PlainTraits<const SoundClip*> { static FieldType Type() { return FieldType::Of(FieldType::Kind::Clip); } };

// Sets a component reference from a Behaviour*; implemented in Behaviour.h (needs the complete class).
template <class C> struct FieldTraits<ComponentRef<C>>;

template <class E>
struct FieldTraits<Array<E>> {
    static FieldType Type() {
        return {FieldType::Kind::Array, {}, std::make_shared<const FieldType>(FieldTraits<E>::Type())};
    }
    static FieldValue Get(const Array<E>& a) {
        FieldValue::List list;
        for (const auto& e : a) list.push_back(FieldTraits<E>::Get(e));
        return {std::move(list)};
    }
    // Always makes a new array, so setting never changes an array that others share.
    static void Set(Array<E>& target, const FieldValue& v) {
        auto list = std::get_if<FieldValue::List>(&v.value);
        if (!list) WrongValue(Type());
        std::vector<E> items(list->size());
        for (size_t i = 0; i < list->size(); ++i) FieldTraits<E>::Set(items[i], (*list)[i]);
        target = Array<E>(std::move(items));
    }
};

}  // namespace detail
}  // namespace sprout

// Declares, at the top of a component class, what the type registry and the engine need of it.
// Leaves the class body in private access. Its virtual functions are defined by SPROUT_REGISTER, so
// the class's virtual table and copy are compiled once, with the registration, not by every user.
#define SPROUT_COMPONENT(Type)                                                                \
public:                                                                                       \
    static const char* TypeName() { return #Type; }                                           \
    const char* GetTypeName() const override;                                                 \
    std::unique_ptr<::sprout::Behaviour> Clone() const override;                              \
    static void Describe(::sprout::TypeBuilder<Type>& type);                                   \
                                                                                              \
private:

// Registers a component type at start-up; the block that follows describes its fields and operations.
#define SPROUT_REGISTER(Type)                                                              \
    const char* Type::GetTypeName() const { return #Type; }                                \
    std::unique_ptr<::sprout::Behaviour> Type::Clone() const { return std::make_unique<Type>(*this); } \
    [[maybe_unused]] static const bool kRegistered##Type = ::sprout::TypeRegistry::Global().Add<Type>(); \
    void Type::Describe([[maybe_unused]] ::sprout::TypeBuilder<Type>& type)
