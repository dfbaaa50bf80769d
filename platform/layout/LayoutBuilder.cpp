/*
 * Builds a tree of scene objects from a parsed layout in two passes. BuildObject first creates the
 * objects, going down through children and through prefab includes, which BuildInclude merges into
 * plain descriptions; AddComponent attaches components with default values and queues them in
 * pending_. SetFields then fills in fields and button bindings, when the whole tree stands and
 * Resolve can find objects that come later in the layout. The work runs in steps under Attempt,
 * which gives a problem its place and either throws it or adds it to a list and lets the build go
 * on. Descriptions must stay in memory until the second pass ends, because pending_ points into
 * them.
 */
#include "platform/layout/LayoutBuilder.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Behaviour.h"
#include "platform/Fault.h"
#include "platform/layout/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace sprout {

namespace {

// Keys starting with "//" are comments.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// Also makes sure the value is an object, so callers can go straight to Find afterwards. An
// unknown key is an error at the key, which turns a misspelt optional key into a message instead
// of a setting silently left out.
void CheckKeys(const JsonValue& json, std::initializer_list<const char*> allowed, const char* what) {
    if (!json.IsObject()) throw LayoutError(json.pos, std::string("expected ") + what + " (a JSON object), found " + json.Describe());
    for (const auto& m : json.members) {
        if (IsComment(m.key)) continue;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return m.key == a; }))
            throw LayoutError(m.keyPos, "unknown key \"" + QuotedCut(m.key) + "\" in " + what + "; expected " + Listed(allowed));
    }
}

// A missing key has no position of its own, so the error points at the object that lacks it. A key
// written with null counts as present; the reader of its value has to judge that.
const JsonValue& Required(const JsonValue& json, const char* key, const char* what) {
    const JsonValue* v = json.Find(key);
    if (!v) throw LayoutError(json.pos, std::string(what) + " needs \"" + QuotedCut(key) + "\"");
    return *v;
}

// Merges the members of `from` into the object `into` (made an object when it is not one yet).
void MergeMembers(JsonValue& into, const JsonValue& from) {
    if (!from.IsObject()) throw LayoutError(from.pos, "expected an object, found " + from.Describe());
    if (!into.IsObject()) {
        into = JsonValue{};
        into.kind = JsonValue::Kind::Object;
        into.pos = from.pos;
    }
    // Merges one level deep: a member that is itself an object or an array is replaced whole. A
    // rect with size and offset merged with one that has only an offset keeps its size.
    into.SetAll(from.members);
}

// The bytes a copy of `json` holds: its nodes, keys and texts.
size_t BytesHeld(const JsonValue& json) {
    size_t bytes = sizeof(JsonValue) + json.text.size();
    for (const auto& item : json.items) bytes += BytesHeld(item);
    // A Member contains its JsonValue, which the recursive call counts already, so only the rest
    // of the Member is added here.
    for (const auto& m : json.members) bytes += sizeof(JsonValue::Member) - sizeof(JsonValue) + m.key.size() + BytesHeld(m.value);
    return bytes;
}

// "A > B > C", the middle of a long chain left out.
std::string Chain(const std::vector<std::string>& names) {
    constexpr size_t kEachEnd = 4;
    std::string chain;
    for (size_t i = 0; i < names.size(); ++i) {
        // With ten names, i = 4 writes "(2 more)" and sets i to 5; the loop's increment makes it
        // 6, so names 0 to 3 and 6 to 9 are shown. Up to eight names are listed in full.
        if (i == kEachEnd && names.size() > 2 * kEachEnd) {
            chain += " > ... (" + std::to_string(names.size() - 2 * kEachEnd) + " more)";
            i = names.size() - kEachEnd - 1;
            continue;
        }
        chain += (chain.empty() ? "" : " > ") + QuotedCut(names[i]);
    }
    return chain;
}

// Equal min and max on an axis pin the rect to one point there; different ones make it stretch on
// that axis, which ApplyRect tests to see if a size is needed.
struct NamedAnchor {
    const char* name;
    Vec2 min, max;
};
constexpr NamedAnchor kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},  {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},        {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},         {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},           {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},        {"stretch", {0, 0}, {1, 1}},
    {"top-wide", {0, 1}, {1, 1}},            {"middle-wide", {0, 0.5f}, {1, 0.5f}},
    {"bottom-wide", {0, 0}, {1, 0}},         {"left-tall", {0, 0}, {0, 1}},
    {"center-tall", {0.5f, 0}, {0.5f, 1}},   {"right-tall", {1, 0}, {1, 1}},
};

// Takes a name from kAnchors or an object with both min and max; a name sets both corners at once.
// The names in the error are gathered from the table, so a new entry shows up there by itself.
void ReadAnchor(const JsonValue& json, RectTransform& rect) {
    if (json.IsString()) {
        for (const auto& a : kAnchors)
            if (json.text == a.name) {
                rect.anchorMin = a.min;
                rect.anchorMax = a.max;
                return;
            }
        std::string names;
        for (const auto& a : kAnchors) names += (names.empty() ? "" : ", ") + std::string(a.name);
        throw LayoutError(json.pos, "unknown anchor \"" + QuotedCut(json.text) + "\"; expected one of " + names +
                                        " or {\"min\": [x, y], \"max\": [x, y]}");
    }
    CheckKeys(json, {"min", "max"}, "an anchor");
    rect.anchorMin = ReadVec2(Required(json, "min", "an anchor"));
    rect.anchorMax = ReadVec2(Required(json, "max", "an anchor"));
}

}  // namespace

LayoutBuilder::LayoutBuilder(const Assets& assets, PrefabSource prefabs, std::vector<LayoutError>* problems)
    : assets_(assets), prefabs_(std::move(prefabs)), problems_(problems) {}

// Returns false only when a problem was put on the list; without a list the problem is thrown and
// the build stops at the first one. Exceptions other than LayoutError pass straight through. Steps
// nest, as when an include builds its object inside the include's own step.
bool LayoutBuilder::Attempt(const std::string& place, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const LayoutError& e) {
        // The innermost step places the problem; outer steps pass it on as it is.
        LayoutError placed = e.IsPlaced() ? e : e.Placed(place);
        if (!problems_) throw placed;
        problems_->push_back(std::move(placed));
        return false;
    }
}

// --- The tree ---

void LayoutBuilder::BuildScreen(const JsonValue& document, SceneObject& root) {
    root_ = &root;
    // The place is empty because these problems belong to the document itself, not to an object in
    // it.
    Attempt("", [&] {
        CheckKeys(document, {"objects"}, "a screen layout");
        const JsonValue& objects = Required(document, "objects", "a screen layout");
        if (!objects.IsArray()) throw LayoutError(objects.pos, "expected an array of objects, found " + objects.Describe());
        // BuildObject reports its problems through its own steps, so when they are collected a bad
        // object does not keep its siblings from being built.
        for (const auto& o : objects.items) BuildObject(o, root, Scope{&root, false}, false, 1);
    });
    // Runs after the last object is made, since a field may name an object written further down.
    for (const auto& p : pending_) SetFields(p);
}

// The name goes on the include stack first, so a prefab that includes itself, directly or through
// others, is caught from the first round. Passing true for startsPrefab makes paths start at the
// prefab's own object instead of at `root`.
void LayoutBuilder::BuildPrefab(const std::string& name, const JsonValue& object, SceneObject& root) {
    root_ = &root;
    includeStack_.push_back(name);
    BuildObject(object, root, Scope{&root, false}, true, 1);
    includeStack_.pop_back();
    for (const auto& p : pending_) SetFields(p);
}

void LayoutBuilder::BuildObject(const JsonValue& description, SceneObject& parent, Scope scope, bool startsPrefab, int depth) {
    if (objects_ > kMostObjects) return;  // said once; the rest would only repeat it
    // Until the object exists its place is its parent's path and the name it was to have.
    std::string place = parent.Parent() ? parent.Path() + "/" : "";
    // The description may be of any kind here, as CheckKeys has not run yet; the checks for an
    // object and for text keep a malformed one from breaking the search for a place name.
    const JsonValue* name = description.IsObject() ? description.Find("name") : nullptr;
    if (name && name->IsString()) place += name->text;
    else if (const JsonValue* prefab = description.IsObject() ? description.Find("prefab") : nullptr; prefab && prefab->IsString())
        place += "(prefab " + prefab->text + ")";
    else place += "(object without a name)";
    // Objects directly under the root have depth 1. An include passes its depth on unchanged,
    // because it becomes one object and adds no level.
    if (depth > kDeepestObjects) {
        Attempt(place, [&] {
            throw LayoutError(description.pos, "objects nest more than " + std::to_string(kDeepestObjects) + " deep" +
                                                   (includeStack_.empty() ? "" : " (in the prefabs " + Chain(includeStack_) + ")"));
        });
        return;
    }
    // Has to come before CheckKeys below, whose list for a plain object has no "prefab".
    // BuildInclude comes back here with a merged description that no longer has that key, so it
    // takes the path below.
    if (description.IsObject() && description.Find("prefab")) {
        Attempt(place, [&] { BuildInclude(description, parent, scope, depth); });
        return;
    }
    // Stays null when the step fails, and the object's components and children are then skipped,
    // as there is nothing to hang them on.
    SceneObject* built = nullptr;
    Attempt(place, [&] {
        CheckKeys(description, {"name", "tag", "active", "transform", "rect", "components", "children"}, "an object");
        // The count stays above the limit once it has passed it, which is what makes the check at
        // the top of this method return for the objects that follow.
        if (++objects_ > kMostObjects)
            throw LayoutError(description.pos, "the layout makes more than " + std::to_string(kMostObjects) +
                                                   " objects; is a prefab included more often than meant?");
        const JsonValue& given = Required(description, "name", "an object");
        if (ReadText(given).find('/') != std::string::npos)
            throw LayoutError(given.pos, "an object's name cannot hold '/' (paths join names with it)");
        // Comes last in the step, so a description that fails a check leaves no object behind.
        built = &parent.AddChild(given.text);
    });
    if (!built) return;
    SceneObject& object = *built;
    // The object becomes the start of paths for its own components and for its descendants, until
    // a nested include sets a scope of its own.
    if (startsPrefab) scope = Scope{&object, true};
    place = object.Path();

    // From here on tag and active, the transform, the rect and the components are separate steps,
    // so a collected problem in one does not hide problems in the others.
    Attempt(place, [&] {
        if (auto tag = description.Find("tag")) object.SetTag(ReadText(*tag));
        if (auto active = description.Find("active")) {
            if (active->kind != JsonValue::Kind::Bool) throw LayoutError(active->pos, "expected true or false, found " + active->Describe());
            object.SetActive(active->boolean);
        }
    });
    Attempt(place, [&] { ApplyTransform(description, object); });
    if (auto rect = description.Find("rect")) Attempt(place, [&] { ApplyRect(*rect, object); });
    if (auto components = description.Find("components")) {
        Attempt(place, [&] {
            if (!components->IsArray()) throw LayoutError(components->pos, "expected an array of components, found " + components->Describe());
        });
        // Needs no check of its own: only arrays have items, so after the problem above this loop
        // has nothing to do.
        for (const auto& c : components->items) Attempt(place, [&] { AddComponent(c, object, scope); });
    }
    if (auto children = description.Find("children")) {
        Attempt(place, [&] {
            if (!children->IsArray()) throw LayoutError(children->pos, "expected an array of objects, found " + children->Describe());
        });
        for (const auto& c : children->items) BuildObject(c, object, scope, false, depth + 1);
    }
}

// Takes the whole description, not just the transform, because whether a position is allowed
// depends on the object having a rect. Keys left out leave the object's values as they are.
void LayoutBuilder::ApplyTransform(const JsonValue& description, SceneObject& object) {
    const JsonValue* transform = description.Find("transform");
    if (!transform) return;
    CheckKeys(*transform, {"position", "scale", "rotation"}, "a transform");
    if (auto position = transform->Find("position")) {
        if (description.Find("rect"))
            throw LayoutError(position->pos, "an object with a rect is placed by it: give the rect an offset, not a position");
        object.SetLocalPosition(ReadVec3(*position));
    }
    if (auto scale = transform->Find("scale")) {
        if (scale->IsNumber()) {
            float s = ReadNumber(*scale);
            object.SetLocalScale({s, s, s});
        } else {
            Vec3 s = ReadVec3(*scale);
            // ReadVec3 gives z = 0 for two numbers, which as a scale would flatten the object; [2,
            // 3] becomes (2, 3, 1). A single number scales all three axes.
            if (scale->items.size() == 2) s.z = 1;
            object.SetLocalScale(s);
        }
    }
    // A single number, used as the angle about z; x and y stay 0.
    if (auto rotation = transform->Find("rotation")) object.SetLocalRotation(FromEuler({0, 0, ReadNumber(*rotation)}));
}

void LayoutBuilder::ApplyRect(const JsonValue& json, SceneObject& object) {
    CheckKeys(json, {"anchor", "pivot", "offset", "size"}, "a rect");
    // Added before the object's components are read, so that AddComponent can see it and refuse a
    // second RectTransform.
    RectTransform& rect = object.AddComponent<RectTransform>();
    if (auto anchor = json.Find("anchor")) ReadAnchor(*anchor, rect);
    if (auto pivot = json.Find("pivot")) rect.pivot = ReadVec2(*pivot);
    if (auto offset = json.Find("offset")) rect.offset = ReadVec2(*offset);
    // Has to follow the anchor. "top-wide" runs from (0, 1) to (1, 1), so it stretches on x only
    // and still needs a size; "stretch" does so on both axes and may leave it out, which gives a
    // size of 0, 0.
    bool stretchX = rect.anchorMin.x != rect.anchorMax.x, stretchY = rect.anchorMin.y != rect.anchorMax.y;
    if (auto size = json.Find("size")) {
        rect.size = ReadVec2(*size);
    } else {
        if (!stretchX || !stretchY)
            throw LayoutError(json.pos, "a rect needs a size on an axis it does not stretch on: add \"size\": [width, height]");
        rect.size = {0, 0};
    }
}

// --- Prefabs ---

void LayoutBuilder::BuildInclude(const JsonValue& include, SceneObject& parent, Scope scope, int depth) {
    // Components and children are not allowed here; an include changes those of its prefab through
    // "overrides".
    CheckKeys(include, {"prefab", "name", "tag", "active", "transform", "rect", "overrides"}, "a prefab include");
    // The key is known to be there, since BuildObject comes here only after finding it.
    const std::string& name = ReadText(*include.Find("prefab"));
    // The stack holds the prefabs being built right now, so A including B including A is caught,
    // while the same prefab used twice side by side is fine.
    if (std::find(includeStack_.begin(), includeStack_.end(), name) != includeStack_.end())
        throw LayoutError(include.Find("prefab")->pos, "prefab \"" + QuotedCut(name) + "\" includes itself");
    if (includeStack_.size() >= kDeepestPrefabs) {
        std::vector<std::string> chain = includeStack_;
        chain.push_back(name);
        throw LayoutError(include.Find("prefab")->pos, "prefabs include prefabs more than " + std::to_string(kDeepestPrefabs) +
                                                           " deep: " + Chain(chain));
    }
    // Comes after the checks above, so a circular or too deep include is refused before its prefab
    // is fetched and copied.
    const JsonValue& merged = Merged(include);
    includeStack_.push_back(name);
    // The name must stay on the stack during this call, because nested includes are checked
    // against it.
    BuildObject(merged, parent, scope, true, depth);
    includeStack_.pop_back();
}

// The cost is remembered by the prefab's address, so a prefab included many times is walked once.
// This needs the prefab source to hand out the same value at the same address for the length of
// the build.
size_t LayoutBuilder::CopyCost(const JsonValue& prefab) {
    auto [found, added] = copyCosts_.emplace(&prefab, 0);
    if (added) found->second = BytesHeld(prefab);
    return found->second;
}

const JsonValue& LayoutBuilder::Merged(const JsonValue& include) {
    const JsonValue& prefabName = *include.Find("prefab");
    const JsonValue& prefab = prefabs_(prefabName.text, prefabName);
    // An include at the top of a prefab file is refused, so the merged description is a plain
    // object that BuildObject can create directly.
    if (!prefab.IsObject() || prefab.Find("prefab"))
        throw LayoutError(prefab.pos, "a prefab file holds one object (not an include of another prefab)");
    // Added up over all includes and checked before the copy below, so the limit stops the build
    // before the memory is used. Size counts as well as number, since nested includes can multiply
    // quickly.
    expandedBytes_ += CopyCost(prefab);
    if (expandedBytes_ > kMostExpandedBytes)
        throw LayoutError(prefabName.pos, "the prefab includes of this layout expand to more than " +
                                              std::to_string(kMostExpandedBytes >> 20) + " MiB (the include of \"" +
                                              QuotedCut(prefabName.text) + "\" passes it); is a large prefab included more often than meant?");
    // A copy, so that one include's changes do not show up in the next include of the same prefab.
    JsonValue merged = prefab;
    for (const char* key : {"name", "tag", "active"})
        if (auto m = include.FindMember(key)) merged.Set(key, m->keyPos, m->value);
    for (const char* key : {"transform", "rect"})
        if (auto value = include.Find(key)) {
            // A transform or rect is merged key by key, unlike the three keys above, so an include
            // can move a prefab and keep the scale its file gives.
            JsonValue* target = merged.Find(key);
            if (!target) merged.Set(key, include.FindMember(key)->keyPos, *value);
            else MergeMembers(*target, *value);
        }
    // Applied last, so an override of "." wins over the include's own name, tag, active, transform
    // and rect.
    if (auto overrides = include.Find("overrides")) ApplyOverrides(merged, *overrides, prefabName.text);
    // Kept for the rest of the build because pending_ holds pointers into these descriptions; they
    // must not move when later ones are added.
    mergedPrefabs_.push_back(std::move(merged));
    return mergedPrefabs_.back();
}

void LayoutBuilder::ApplyOverrides(JsonValue& prefab, const JsonValue& overrides, const std::string& prefabName) {
    if (!overrides.IsObject()) throw LayoutError(overrides.pos, "expected an object of overrides by path, found " + overrides.Describe());
    // Entries take effect in the order they are written. If one renames an object, later paths
    // have to use the new name.
    for (const auto& entry : overrides.members) {
        if (IsComment(entry.key)) continue;
        // Walk the prefab's children by name; "." is its root.
        JsonValue* node = &prefab;
        if (entry.key != ".") {
            size_t start = 0;
            // For "Panel/Title" the first round finds "Panel" and sets start to 6, the second
            // finds "Title" and leaves by the break. With `<=`, a path ending in '/' gets one more
            // round with an empty part, which is looked up like any other name and so reported as
            // missing.
            while (start <= entry.key.size()) {
                size_t slash = entry.key.find('/', start);
                std::string part = entry.key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                JsonValue* next = nullptr;
                // The node is an include whose contents are not merged in yet, so there are no
                // children to search. The include itself can still be the target when the path
                // ends at it.
                if (node->Find("prefab"))
                    throw LayoutError(entry.keyPos, "override \"" + QuotedCut(entry.key) + "\" reaches into a prefab included by \"" +
                                                        QuotedCut(prefabName) + "\"; override it where that prefab is included");
                // Takes the first child of that name. An include among the children is found only
                // by a name written in the include, not by the one in its prefab file.
                if (JsonValue* children = node->Find("children"); children && children->IsArray())
                    for (auto& c : children->items)
                        if (auto n = c.Find("name"); n && n->IsString() && n->text == part) {
                            next = &c;
                            break;
                        }
                if (!next) throw LayoutError(entry.keyPos, "prefab \"" + QuotedCut(prefabName) + "\" has no object \"" + QuotedCut(entry.key) + "\"");
                node = next;
                if (slash == std::string::npos) break;
                start = slash + 1;
            }
        }
        if (!entry.value.IsObject())
            throw LayoutError(entry.value.pos, "expected an object of overrides for \"" + QuotedCut(entry.key) + "\", found " + entry.value.Describe());
        for (const auto& o : entry.value.members) {
            if (IsComment(o.key)) continue;
            // These are single values and are replaced; transform and rect below are merged, so
            // the keys an override leaves out keep the prefab's values.
            if (o.key == "name" || o.key == "tag" || o.key == "active") {
                node->Set(o.key, o.keyPos, o.value);
            } else if (o.key == "transform" || o.key == "rect") {
                if (JsonValue* target = node->Find(o.key)) MergeMembers(*target, o.value);
                else node->Set(o.key, o.keyPos, o.value);
            } else {
                // A component type: its fields merge into the object's first component of that type.
                JsonValue* component = nullptr;
                // Only the first component of the type can be reached, so a second one of the same
                // type keeps the prefab's values.
                if (JsonValue* components = node->Find("components"); components && components->IsArray())
                    for (auto& c : components->items)
                        if (auto t = c.Find("type"); t && t->IsString() && t->text == o.key) {
                            component = &c;
                            break;
                        }
                if (!component)
                    throw LayoutError(o.keyPos, "\"" + QuotedCut(o.key) + "\" is neither name, tag, active, transform nor rect, and \"" +
                                                    QuotedCut(entry.key) + "\" of prefab \"" + QuotedCut(prefabName) + "\" has no such component");
                if (!o.value.IsObject())
                    throw LayoutError(o.value.pos, "expected an object of " + QuotedCut(o.key) + " fields, found " + o.value.Describe());
                // Checked before the merge, since a "type" key would overwrite the component's own
                // and make AddComponent create something else.
                for (const auto& f : o.value.members)
                    if (f.key == "type") throw LayoutError(f.keyPos, "an override cannot change a component's type");
                // A field is replaced as a whole, so an overriding array takes the place of the
                // prefab's array and does not extend it.
                component->SetAll(o.value.members);
            }
        }
    }
}

// --- Components, fields and bindings ---

void LayoutBuilder::AddComponent(const JsonValue& description, SceneObject& object, Scope scope) {
    // Attaches the component with its default values only. Its fields wait in pending_, because
    // they may refer to objects and components that do not exist yet.
    if (!description.IsObject()) throw LayoutError(description.pos, "expected a component (an object with a \"type\"), found " + description.Describe());
    const std::string& typeName = ReadText(Required(description, "type", "a component"));
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) throw LayoutError(description.Find("type")->pos, "unknown component type \"" + QuotedCut(typeName) + "\"");
    // The rect was applied before the components, so this catches a description that gives both.
    // Without a "rect" key a RectTransform may be listed as a component.
    if (typeName == RectTransform::TypeName() && object.GetComponent<RectTransform>())
        throw LayoutError(description.pos, "the object's rect is its RectTransform; set the values in \"rect\"");
    Behaviour& component = object.Attach(type->create());
    // Stores the address of the description, which lives in the layout document or in
    // mergedPrefabs_ and must last until SetFields has run.
    pending_.push_back({&component, type, &description, scope});
}

void LayoutBuilder::SetFields(const PendingComponent& pending) {
    Behaviour& component = *pending.component;
    const std::string place = component.Object().Path() + " > " + pending.type->name;
    // One context serves all fields of the component; the resolver starts paths from the scope the
    // component was queued with, and the number range is set anew for each field below.
    FieldReadContext context{assets_, [&](const JsonValue& path) -> SceneObject& { return Resolve(path, pending.scope); }};
    std::vector<std::string> unread;  // their rules would only repeat the problem
    for (const auto& m : pending.description->members) {
        if (m.key == "type" || IsComment(m.key)) continue;
        // One step per field, so that one bad value, when collected, does not keep the others from
        // being read and checked.
        const bool read = Attempt(place + "." + m.key, [&] {
            // Bindings are not a registered field, so they are dealt with before FindField would
            // report the key as unknown.
            if (m.key == "onPress" && pending.type->name == Button::TypeName()) {
                SetBindings(m.value, component, pending.scope);
                return;
            }
            const FieldInfo* field = pending.type->FindField(m.key);
            if (!field) {
                std::string known;
                for (const auto& f : pending.type->fields) known += (known.empty() ? "" : ", ") + f.name;
                if (pending.type->name == Button::TypeName()) known += ", onPress";
                throw LayoutError(m.keyPos, "unknown field \"" + QuotedCut(m.key) + "\" of " + pending.type->name + "; expected " +
                                                (known.empty() ? std::string("no fields") : known));
            }
            context.low = field->low;
            context.high = field->high;
            FieldValue value = ReadFieldValue(field->type, m.value, context);
            // A setter may refuse a value with a plain Fault, which knows no place; it is turned
            // into a LayoutError at the value. LayoutError is itself a Fault, so it has to be
            // caught first or its own position and detail would be lost.
            try {
                field->set(component, value);
            } catch (const LayoutError&) {
                throw;
            } catch (const Fault& e) {
                throw LayoutError(m.value.pos, e.what());
            }
        });
        if (!read) unread.push_back(m.key);
    }
    // Fields the layout leaves out keep their rules too: their values are the defaults.
    for (const FieldInfo& field : pending.type->fields) {
        if (!field.rule || std::find(unread.begin(), unread.end(), field.name) != unread.end()) continue;
        // The rule looks at the value the component holds now, read back through get, and returns
        // an empty text when it is content.
        Attempt(place + "." + field.name, [&] {
            const std::string problem = field.rule(field.get(component));
            if (problem.empty()) return;
            // A value the layout gives is blamed at its own place; a default has none, so the
            // error points at the component.
            const JsonValue* given = pending.description->Find(field.name);
            throw LayoutError(given ? given->pos : pending.description->pos, problem);
        });
    }
}

// The whole list is one step of SetFields: a bad binding ends the reading, and the bindings before
// it stay on the button.
void LayoutBuilder::SetBindings(const JsonValue& bindings, Behaviour& component, Scope scope) {
    if (!bindings.IsArray()) throw LayoutError(bindings.pos, "expected an array of bindings, found " + bindings.Describe());
    // Valid because SetFields calls this only for a component whose type name is Button's.
    auto& button = static_cast<Button&>(component);
    for (const auto& b : bindings.items) {
        CheckKeys(b, {"target", "component", "operation", "argument"}, "a binding");
        const JsonValue& targetPath = Required(b, "target", "a binding");
        const JsonValue& typeName = Required(b, "component", "a binding");
        const JsonValue& operationName = Required(b, "operation", "a binding");
        SceneObject& target = Resolve(targetPath, scope);
        const TypeInfo* type = TypeRegistry::Global().Find(ReadText(typeName));
        if (!type) throw LayoutError(typeName.pos, "unknown component type \"" + QuotedCut(typeName.text) + "\"");
        // Compares the exact type name, so that a press has a component of this type on the target
        // to act on.
        if (std::none_of(target.Components().begin(), target.Components().end(),
                         [&](const auto& c) { return type->name == c->GetTypeName(); }))
            throw LayoutError(typeName.pos, "\"" + QuotedCut(targetPath.text) + "\" has no " + type->name + " component");
        const OperationInfo* operation = type->FindOperation(ReadText(operationName));
        if (!operation) {
            std::string known;
            for (const auto& op : type->operations) known += (known.empty() ? "" : ", ") + op.name;
            throw LayoutError(operationName.pos, "unknown operation \"" + QuotedCut(operationName.text) + "\" of " + type->name +
                                                     "; expected " + (known.empty() ? std::string("none (it has no operations)") : known));
        }
        // Keeps a pointer to the registry's operation instead of its name, so the type information
        // must outlive the button.
        ButtonBinding binding{target.Ref(), type->name, operation, {}};
        const JsonValue* argument = b.Find("argument");
        const std::string takes = type->name + "." + operation->name + " takes " + Describe(operation->arg);
        // What the layout may write depends on the operation: no argument at all, the text "self"
        // for the pressed button, or an integer. A missing argument is reported at the binding, a
        // wrong one at the argument.
        switch (operation->arg) {
            case ArgKind::None:
                if (argument) throw LayoutError(argument->pos, takes);
                break;
            case ArgKind::Object:
                if (!argument || !argument->IsString() || argument->text != "self")
                    throw LayoutError(argument ? argument->pos : b.pos, takes + ": write \"argument\": \"self\" (the pressed button)");
                binding.argument.object = button.Object().Ref();
                break;
            case ArgKind::Int: {
                if (!argument) throw LayoutError(b.pos, takes + ": write \"argument\": <integer>");
                // The context has no resolver, as an integer needs no object path, and keeps the
                // default number range.
                binding.argument.integer = std::get<int>(ReadFieldValue(FieldType::Of(FieldType::Kind::Int), *argument,
                                                                        {assets_, nullptr}).value);
                break;
            }
        }
        button.onPress.push_back(std::move(binding));
    }
}

// A path starting with '/' is followed from the top of the screen, others from the scope's root.
// Inside a prefab "/Canvas/Play" therefore looks for Canvas under the screen, while "Play" is
// looked for under the prefab's root. "." names that root and works only in a prefab.
SceneObject& LayoutBuilder::Resolve(const JsonValue& path, Scope scope) const {
    const std::string& text = ReadText(path);
    const SceneObject* at = scope.root;
    std::string rest = text;
    if (!text.empty() && text[0] == '/') {
        at = root_;
        rest = text.substr(1);
    } else if (scope.prefab && text == ".") {
        return *scope.root;
    }
    const std::string from = at == root_ ? "the screen" : "prefab root \"" + at->Name() + "\"";
    // Reached by an empty text and by "/" alone, which leaves nothing after the slash.
    if (rest.empty()) throw LayoutError(path.pos, "empty object path");
    size_t start = 0;
    for (;;) {
        size_t slash = rest.find('/', start);
        std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        // Goes through all children even after a match, because a second one of the same name
        // makes the path ambiguous, and picking either could quietly bind the wrong object.
        for (const auto& c : at->Children()) {
            if (c->Name() != part) continue;
            if (next)
                throw LayoutError(path.pos, "object path \"" + QuotedCut(text) + "\" is ambiguous: two objects named \"" + QuotedCut(part) + "\" under " +
                                                (at == scope.root || at == root_ ? from : "\"" + at->Path() + "\""));
            next = c.get();
        }
        if (!next)
            throw LayoutError(path.pos, "no object \"" + QuotedCut(text) + "\" from " + from + " (\"" + QuotedCut(part) + "\" is missing" +
                                            (scope.prefab ? "; paths in a prefab start at its root, \"/\" at the screen's top)" : ")"));
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // The walk only reads, so it uses const pointers; callers need the object itself to make
    // references to it.
    return const_cast<SceneObject&>(*at);
}

}  // namespace sprout
