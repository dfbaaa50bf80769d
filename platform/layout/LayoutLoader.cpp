/*
 * Reads layout files, builds screens from them and lists the problems of a whole layouts folder.
 * File contents are read in Document alone, which keeps each parsed tree by path, so screens,
 * prefabs and checks share one copy. Build gives the builder no problem list and so throws at the
 * first problem, while the checks pass a list and build into a scratch engine. CheckLayouts must
 * take screens before prefabs, since the trees kept by then tell which prefabs still need a check
 * of their own.
 */
#include "platform/layout/LayoutLoader.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

#include "platform/Engine.h"
#include "platform/FileText.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutBuilder.h"

namespace sprout {

namespace {

constexpr const char* kPrefabFolder = "prefabs";
// The largest layout or prefab file: the real ones are tens of kilobytes.
constexpr size_t kMostLayoutBytes = 4u << 20;

// The names (without ".json") of the layout files of a folder, sorted; those that are not regular
// files too, so that the check says so.
std::vector<std::string> LayoutNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty range, so a missing prefab
    // folder yields no names.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (!entry.is_directory() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Builds into an inactive root of a scratch engine: nothing of the layout runs, only its building.
std::vector<LayoutError> CheckBuild(const std::function<void(LayoutBuilder&, SceneObject&)>& build, const Assets& assets,
                                    const LayoutBuilder::PrefabSource& prefabs) {
    std::vector<LayoutError> problems;
    HeadlessHost host;
    Engine engine(host);
    // Declared after the host and the engine, so that it is destroyed before them.
    auto root = std::make_unique<SceneObject>(engine, "");
    root->SetActive(false);
    LayoutBuilder builder(assets, prefabs, &problems);
    try {
        build(builder, *root);
    } catch (const LayoutError& e) {
        problems.push_back(e);  // a file that could not be read or parsed
    }
    return problems;
}

}  // namespace

LayoutLoader::LayoutLoader(const Assets& assets, std::string layoutsDir, const FileReader& files)
    : assets_(assets), dir_(std::move(layoutsDir)), files_(files) {}

std::string LayoutLoader::ScreenFile(const std::string& screenName) const { return dir_ + "/" + screenName + ".json"; }

bool LayoutLoader::HasScreen(const std::string& screenName) const { return files_.Exists(ScreenFile(screenName)); }

ScreenFinder LayoutLoader::Finder() {
    return [this](const std::string& name) -> std::optional<ScreenBuilder> {
        // Only existence is tested here. The file is parsed when the returned builder runs, so
        // malformed JSON throws from there.
        if (!HasScreen(name)) return std::nullopt;
        return ScreenBuilder([this, name](SceneObject& root) { Build(name, root); });
    };
}

void LayoutLoader::Build(const std::string& screenName, SceneObject& root) {
    const JsonValue& document = Document(ScreenFile(screenName), nullptr);
    LayoutBuilder builder(assets_, [this](const std::string& name, const JsonValue& at) -> const JsonValue& {
        return Prefab(name, at);
    }, nullptr);
    builder.BuildScreen(document, root);
}

std::vector<const Sprite*> LayoutLoader::OpeningSprites(const std::string& screenName) {
    std::vector<const Sprite*> sprites;
    // A lambda cannot name itself, so it is handed itself as `self` to recurse.
    auto visit = [&](const JsonValue& value, auto&& self) -> void {
        const JsonValue* active = value.Find("active");
        // Leaves out the whole subtree. A missing "active", or one that is not a boolean, counts
        // as active.
        if (active && active->kind == JsonValue::Kind::Bool && !active->boolean) return;
        for (const JsonValue& item : value.items) self(item, self);
        for (const JsonValue::Member& member : value.members) {
            // Names the assets do not know are passed over; a sprite used twice is listed twice.
            if (member.key == "sprite" && member.value.IsString())
                if (const Sprite* sprite = assets_.FindSprite(member.value.text)) sprites.push_back(sprite);
            self(member.value, self);
        }
    };
    try {
        visit(Document(ScreenFile(screenName), nullptr), visit);
    } catch (const LayoutError&) {
        return {};
    }
    return sprites;
}

std::vector<LayoutError> LayoutLoader::CheckScreen(const std::string& screenName) {
    auto prefabs = [this](const std::string& name, const JsonValue& at) -> const JsonValue& { return Prefab(name, at); };
    return CheckBuild([&](LayoutBuilder& builder, SceneObject& root) {
        // Read inside the callback, so that CheckBuild catches a failed read or parse and lists
        // it.
        builder.BuildScreen(Document(ScreenFile(screenName), nullptr), root);
    }, assets_, prefabs);
}

std::vector<LayoutError> LayoutLoader::CheckPrefab(const std::string& prefabName) {
    auto prefabs = [this](const std::string& name, const JsonValue& at) -> const JsonValue& { return Prefab(name, at); };
    return CheckBuild([&](LayoutBuilder& builder, SceneObject& root) {
        builder.BuildPrefab(prefabName, Document(PrefabFile(prefabName), nullptr), root);
    }, assets_, prefabs);
}

std::string LayoutLoader::PrefabFile(const std::string& prefabName) const {
    return dir_ + "/" + kPrefabFolder + "/" + prefabName + ".json";
}

const JsonValue& LayoutLoader::Prefab(const std::string& name, const JsonValue& at) { return Document(PrefabFile(name), &at); }

// A file that failed to read or parse was not kept, so it counts as unread.
bool LayoutLoader::PrefabRead(const std::string& prefabName) const { return documents_.count(PrefabFile(prefabName)) > 0; }

const JsonValue& LayoutLoader::Document(const std::string& file, const JsonValue* at) {
    if (auto it = documents_.find(file); it != documents_.end()) return it->second;
    std::string text;
    try {
        text = files_.Read(file, kMostLayoutBytes);
    } catch (const FileTextError& e) {
        // A prefab's problem points at the value that names it; a file opened directly has no such
        // place and gets line and column 0.
        SourcePos pos = at ? at->pos : SourcePos{std::make_shared<const std::string>(file), 0, 0};
        throw LayoutError(pos, at ? "no prefab \"" + QuotedCut(at->text) + "\" (" + e.what() + ")" : e.Reason());
    }
    // Parsing comes first, so a malformed file leaves no entry. Map entries do not move, so
    // references handed out earlier survive the prefabs added during a build.
    return documents_.emplace(file, ParseJson(text, file)).first->second;
}

int CheckLayouts(const Assets& assets, const std::string& layoutsDir, std::ostream& problems) {
    std::error_code error;
    if (!std::filesystem::is_directory(layoutsDir, error)) {
        problems << layoutsDir << ": no layouts folder\n";
        // Counts as one problem, so a wrong path does not return zero.
        return 1;
    }
    LayoutLoader loader(assets, layoutsDir);
    // A problem inside a prefab shows once, however many screens include it.
    std::set<std::string> seen;
    int count = 0;
    auto report = [&](const std::vector<LayoutError>& found) {
        for (const auto& p : found) {
            if (!seen.insert(p.Pos().Describe() + " " + p.Detail()).second) continue;
            problems << p.what() << "\n";
            ++count;
        }
    };
    for (const auto& name : LayoutNames(layoutsDir)) report(loader.CheckScreen(name));
    // Prefabs that no screen includes are built on their own.
    for (const auto& name : LayoutNames(std::filesystem::path(layoutsDir) / kPrefabFolder))
        if (!loader.PrefabRead(name)) report(loader.CheckPrefab(name));
    return count;
}

}  // namespace sprout
