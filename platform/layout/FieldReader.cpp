/*
 * Turns parsed layout JSON into the typed values that component fields take. ReadFieldValue is the
 * way in: it handles arrays, including the two short forms that list assets or children, and hands
 * other types to ReadScalar, which relies on the public Read functions for numbers, vectors,
 * colours and text. The context travels along with the number limits, the object lookup and the
 * asset pack. A value that does not fit throws LayoutError at its position in the layout, so no
 * partly read list is returned.
 */
#include "platform/layout/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Behaviour.h"
#include "platform/NumberText.h"

namespace sprout {

namespace {

// Never returns, so callers go on after a failed check as if it had passed, without a return of
// their own.
[[noreturn]] void Expected(const JsonValue& json, const std::string& what) {
    throw LayoutError(json.pos, "expected " + what + ", found " + json.Describe());
}

// Both ends are allowed. Callers check first that the value is a number.
void CheckRange(const JsonValue& json, double low, double high) {
    if (json.number < low || json.number > high)
        throw LayoutError(json.pos, "expected a number from " + ShortestText(low) + " to " + ShortestText(high) + ", found " +
                                        json.Describe());
}

int ReadInt(const JsonValue& json, double low, double high) {
    // Judged by value, not spelling: 2.0 passes as an integer, 2.5 does not.
    if (!json.IsNumber() || json.number != std::floor(json.number)) Expected(json, "an integer");
    // Narrows the field's limits to what an int can hold: a high of 1e12 becomes 2147483647. This
    // must come before the cast, since converting a double outside the int range is undefined.
    CheckRange(json, std::max(low, double{std::numeric_limits<int>::min()}),
               std::min(high, double{std::numeric_limits<int>::max()}));
    return static_cast<int>(json.number);
}

// An array of exactly `min`..`max` numbers, each within [low, high].
std::vector<float> Numbers(const JsonValue& json, size_t min, size_t max, const std::string& what, double low,
                           double high) {
    // The count check is what lets ReadVec2, ReadVec3 and ReadColor index the result without
    // testing it again.
    if (!json.IsArray() || json.items.size() < min || json.items.size() > max) Expected(json, what);
    std::vector<float> out;
    for (const auto& item : json.items) {
        // Checked here as well as in ReadNumber so that the message names the whole form, such as
        // "a number in [x, y]".
        if (!item.IsNumber()) Expected(item, "a number in " + what);
        out.push_back(ReadNumber(item, low, high));
    }
    return out;
}

// Takes the first component whose type name is exactly this one. `at` is the path that led to the
// object, used only for the error's text and position.
Behaviour& ComponentOf(SceneObject& object, const std::string& typeName, const JsonValue& at) {
    for (const auto& c : object.Components())
        if (typeName == c->GetTypeName()) return *c;
    throw LayoutError(at.pos, "\"" + QuotedCut(at.text) + "\" has no " + typeName + " component");
}

// The value of a field of any type but an array; references and assets may be null (unset).
FieldValue ReadScalar(const FieldType& type, const JsonValue& json, const FieldReadContext& context) {
    using Kind = FieldType::Kind;
    switch (type.kind) {
        case Kind::Bool:
            if (json.kind != JsonValue::Kind::Bool) Expected(json, "true or false");
            return {json.boolean};
        case Kind::Int: return {ReadInt(json, context.low, context.high)};
        case Kind::Float: return {ReadNumber(json, context.low, context.high)};
        case Kind::String: return {ReadText(json)};
        case Kind::Vec2: return {ReadVec2(json, context.low, context.high)};
        case Kind::Vec3: return {ReadVec3(json, context.low, context.high)};
        case Kind::Color: return {ReadColor(json)};
        case Kind::Object:
            if (json.IsNull()) return {ObjectRef()};
            if (!json.IsString()) Expected(json, "an object path");
            return {ObjectRef(&context.resolve(json))};
        case Kind::Component:
            // The cast picks the variant's alternative; a bare nullptr would fit several pointer
            // types.
            if (json.IsNull()) return {static_cast<Behaviour*>(nullptr)};
            if (!json.IsString()) Expected(json, "the path of an object with a " + type.componentType);
            return {&ComponentOf(context.resolve(json), type.componentType, json)};
        case Kind::Sprite: {
            if (json.IsNull()) return {static_cast<const Sprite*>(nullptr)};
            if (!json.IsString()) Expected(json, "a sprite id");
            const Sprite* sprite = context.assets.FindSprite(json.text);
            if (!sprite) throw LayoutError(json.pos, "no sprite \"" + QuotedCut(json.text) + "\" in the pack; expected a sprite id");
            return {sprite};
        }
        case Kind::Clip: {
            if (json.IsNull()) return {static_cast<const SoundClip*>(nullptr)};
            if (!json.IsString()) Expected(json, "a sound clip id");
            const SoundClip* clip = context.assets.FindClip(json.text);
            if (!clip) throw LayoutError(json.pos, "no sound clip \"" + QuotedCut(json.text) + "\" in the pack; expected a clip id");
            return {clip};
        }
        case Kind::Array: break;  // read by ReadFieldValue
    }
    // Reached only for an array type, which ReadFieldValue handles itself before calling here.
    Expected(json, type.Describe());
}

// {"prefix": "words/"}: every sprite or clip in that folder of the pack (and its sub-folders), in pack order.
FieldValue::List AssetsUnder(const FieldType& element, const JsonValue& prefix, const FieldReadContext& context) {
    // Refers to the string inside `prefix`; nothing is copied.
    const std::string& text = ReadText(prefix);
    FieldValue::List list;
    if (element.kind == FieldType::Kind::Sprite)
        for (const Sprite* s : context.assets.SpritesUnder(text)) list.push_back({s});
    else if (element.kind == FieldType::Kind::Clip)
        for (const SoundClip* c : context.assets.ClipsUnder(text)) list.push_back({c});
    else
        throw LayoutError(prefix.pos, "a prefix lists assets; this is an array of " + element.Describe());
    // An empty result is an error, so a mistyped folder is reported instead of leaving the field
    // with an empty array.
    if (list.empty()) throw LayoutError(prefix.pos, "no " + element.Describe() + " in the pack under \"" + QuotedCut(text) + "\"");
    return list;
}

// {"childrenOf": "Canvas/Letters"}: every child of that object, or its component of the element type.
FieldValue::List ChildrenOf(const FieldType& element, const JsonValue& path, const FieldReadContext& context) {
    if (element.kind != FieldType::Kind::Object && element.kind != FieldType::Kind::Component)
        throw LayoutError(path.pos, "childrenOf lists objects; this is an array of " + element.Describe());
    if (!path.IsString()) Expected(path, "an object path");
    SceneObject& parent = context.resolve(path);
    FieldValue::List list;
    // Direct children only, in their order under the parent. Unlike a prefix, a parent without
    // children gives an empty list and no error.
    for (const auto& child : parent.Children()) {
        if (element.kind == FieldType::Kind::Object) {
            list.push_back({ObjectRef(child.get())});
            continue;
        }
        Behaviour* found = nullptr;
        // Keeps the first match when a child has several components of the type.
        for (const auto& c : child->Components())
            if (element.componentType == c->GetTypeName()) found = found ? found : c.get();
        // One child without the component refuses the whole list instead of being skipped, so
        // entry i belongs to child i.
        if (!found)
            throw LayoutError(path.pos, "child \"" + child->Name() + "\" of \"" + QuotedCut(path.text) + "\" has no " +
                                            element.componentType + " component");
        list.push_back({found});
    }
    return list;
}

}  // namespace

float ReadNumber(const JsonValue& json, double low, double high) {
    if (!json.IsNumber()) Expected(json, "a number");
    // Compared as a double, before narrowing to float can round the number.
    CheckRange(json, low, high);
    return static_cast<float>(json.number);
}

Vec2 ReadVec2(const JsonValue& json, double low, double high) {
    auto n = Numbers(json, 2, 2, "[x, y]", low, high);
    return {n[0], n[1]};
}

Vec3 ReadVec3(const JsonValue& json, double low, double high) {
    auto n = Numbers(json, 2, 3, "[x, y] or [x, y, z]", low, high);
    // z may be left out: [3, 4] reads as (3, 4, 0).
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}

Color ReadColor(const JsonValue& json) {
    Color c;
    if (json.IsString()) {
        // The length is tested before parsing, so a short form such as "#f80" is refused whatever
        // the parser accepts.
        if (json.text.empty() || json.text[0] != '#' || (json.text.size() != 7 && json.text.size() != 9) ||
            !ParseHexColor(json.text.c_str(), c))
            Expected(json, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return c;
    }
    // Colour parts keep to 0 to 1 whatever limits the field has. Without a fourth number the
    // colour is opaque: [1, 0.5, 0] gets alpha 1.
    auto n = Numbers(json, 3, 4, "a colour \"#rrggbb\" or [r, g, b, a] from 0 to 1", 0, 1);
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

// The reference points into `json` and must not outlive it.
const std::string& ReadText(const JsonValue& json) {
    if (!json.IsString()) Expected(json, "text");
    return json.text;
}

FieldValue ReadFieldValue(const FieldType& type, const JsonValue& json, const FieldReadContext& context) {
    if (type.kind != FieldType::Kind::Array) return ReadScalar(type, json, context);
    const FieldType& element = *type.element;
    // An object with another key, or with more than one, falls through to the error below, as it
    // is not an array.
    if (json.IsObject() && json.members.size() == 1) {
        const auto& m = json.members.front();
        if (m.key == "prefix") return {AssetsUnder(element, m.value, context)};
        if (m.key == "childrenOf") return {ChildrenOf(element, m.value, context)};
    }
    if (!json.IsArray()) {
        // The message offers only the short forms that suit the element type.
        std::string forms = "an array";
        if (element.kind == FieldType::Kind::Sprite || element.kind == FieldType::Kind::Clip) forms += " or {\"prefix\": ...}";
        if (element.kind == FieldType::Kind::Object || element.kind == FieldType::Kind::Component)
            forms += " or {\"childrenOf\": ...}";
        Expected(json, forms + " (" + type.Describe() + ")");
    }
    FieldValue::List list;
    list.reserve(json.items.size());
    // Recursion covers arrays within arrays, and the unchanged context applies the field's limits
    // to the numbers at each depth.
    for (const auto& item : json.items) list.push_back(ReadFieldValue(element, item, context));
    return {std::move(list)};
}

}  // namespace sprout
