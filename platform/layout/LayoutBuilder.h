#pragma once
// Builds one layout document into scene objects: first the tree with its components, prefab includes
// merged with their overrides, then every field and button binding, so references may point anywhere
// in the layout. A builder either stops at the first problem (a screen load) or records every problem
// and builds what it can (the layout check).
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/SceneObject.h"
#include "platform/layout/Json.h"

namespace sprout {

struct TypeInfo;

class LayoutBuilder {
public:
    // The most objects one layout may make, its prefabs expanded: a screen has a few hundred.
    static constexpr size_t kMostObjects = 20000;
    // The deepest chain of prefabs including prefabs, and the deepest nesting of objects across them:
    // the real layouts stay under ten of each, and building recurses along both.
    static constexpr size_t kDeepestPrefabs = 16;
    static constexpr int kDeepestObjects = 64;
    // The most JSON the prefab includes of one layout may expand to, each include a merged copy of
    // its prefab (bytes as held in memory).
    static constexpr size_t kMostExpandedBytes = 64u << 20;

    // The parsed prefab of that name; throws a LayoutError placed at `at` when there is none.
    using PrefabSource = std::function<const JsonValue&(const std::string& name, const JsonValue& at)>;

    // With `problems` null the first problem throws its LayoutError; otherwise each is appended there.
    LayoutBuilder(const Assets& assets, PrefabSource prefabs, std::vector<LayoutError>* problems);

    // Builds a screen document ({"objects": [...]}) under `root`.
    void BuildScreen(const JsonValue& document, SceneObject& root);
    // Builds a prefab's object on its own under `root` (to check a prefab that no screen includes).
    void BuildPrefab(const std::string& name, const JsonValue& object, SceneObject& root);

private:
    // Where relative paths start: the screen's root, or the root object of a prefab instance.
    struct Scope {
        SceneObject* root = nullptr;
        bool prefab = false;
    };
    struct PendingComponent {
        Behaviour* component;
        const TypeInfo* type;
        const JsonValue* description;
        Scope scope;
    };

    void BuildObject(const JsonValue& description, SceneObject& parent, Scope scope, bool startsPrefab, int depth);
    void BuildInclude(const JsonValue& include, SceneObject& parent, Scope scope, int depth);
    // What a prefab costs to copy, measured once per parsed prefab.
    size_t CopyCost(const JsonValue& prefab);
    const JsonValue& Merged(const JsonValue& include);
    void ApplyOverrides(JsonValue& prefab, const JsonValue& overrides, const std::string& prefabName);
    void ApplyTransform(const JsonValue& description, SceneObject& object);
    void ApplyRect(const JsonValue& rect, SceneObject& object);
    void AddComponent(const JsonValue& description, SceneObject& object, Scope scope);
    void SetFields(const PendingComponent& pending);
    void SetBindings(const JsonValue& bindings, Behaviour& button, Scope scope);
    SceneObject& Resolve(const JsonValue& path, Scope scope) const;
    // Runs `step`; a problem is thrown on or recorded, with the place it belongs to in front. True
    // when the step ran to its end.
    bool Attempt(const std::string& place, const std::function<void()>& step);

    const Assets& assets_;
    PrefabSource prefabs_;
    std::vector<LayoutError>* problems_;
    SceneObject* root_ = nullptr;
    std::vector<std::string> includeStack_;
    std::deque<JsonValue> mergedPrefabs_;  // kept: pending components point into them
    std::vector<PendingComponent> pending_;
    size_t objects_ = 0;
    std::unordered_map<const JsonValue*, size_t> copyCosts_;
    size_t expandedBytes_ = 0;
};

}  // namespace sprout
