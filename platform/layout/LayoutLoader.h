#pragma once
// Screens from layout files: `LoadScreen("Alphabets")` builds `<layouts>/Alphabets.json`, including
// prefabs from `<layouts>/prefabs/`. Files are read and parsed once and kept; a problem in a layout
// refuses the screen with one message naming the file, line, column and place (the screen on show
// stays). The format is described in content/layouts/README.md.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/ScreenBuilder.h"
#include "platform/layout/Json.h"

namespace sprout {

class LayoutLoader {
public:
    // `assets` must outlive every screen built: fields point at its sprites and clips. The files are
    // read through `files`, which must outlive the loader.
    LayoutLoader(const Assets& assets, std::string layoutsDir, const FileReader& files = LocalFiles());

    // Screens by name for Engine::SetScreenFinder; the loader must outlive the engine's use of it.
    ScreenFinder Finder();
    // True when a layout file of that screen exists.
    bool HasScreen(const std::string& screenName) const;
    // Builds a screen's layout under `root`; throws a LayoutError at the first problem.
    void Build(const std::string& screenName, SceneObject& root);

    // The sprites a screen's own layout file (not the prefabs it includes) gives the objects that
    // are active when it opens, as they are written; none when the file cannot be read (building
    // the screen says why).
    std::vector<const Sprite*> OpeningSprites(const std::string& screenName);
    // Every problem of a screen's layout (and the prefabs it includes), built into a scratch engine.
    std::vector<LayoutError> CheckScreen(const std::string& screenName);
    // Every problem of a prefab built on its own.
    std::vector<LayoutError> CheckPrefab(const std::string& prefabName);
    // True once a prefab was read (included by a screen built or checked).
    bool PrefabRead(const std::string& prefabName) const;

private:
    std::string ScreenFile(const std::string& screenName) const;
    std::string PrefabFile(const std::string& prefabName) const;
    // The parsed file, read on first use; `at` places the message when the file is missing.
    const JsonValue& Document(const std::string& file, const JsonValue* at);
    const JsonValue& Prefab(const std::string& name, const JsonValue& at);

    const Assets& assets_;
    std::string dir_;
    const FileReader& files_;
    std::map<std::string, JsonValue> documents_;
};

// Checks every screen layout and every prefab of `layoutsDir` against the type registry and the
// pack; writes each problem on its own line to `problems` and returns how many there were.
int CheckLayouts(const Assets& assets, const std::string& layoutsDir, std::ostream& problems);

}  // namespace sprout
