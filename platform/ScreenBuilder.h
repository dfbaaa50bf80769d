#pragma once
// How a screen is built from its name, for the engine and for whatever supplies screens (layouts).
#include <functional>
#include <optional>
#include <string>

namespace sprout {

class SceneObject;

// Fills a screen's root with the screen's objects; throws to refuse (the current screen stays).
using ScreenBuilder = std::function<void(SceneObject& root)>;
// Looks a screen up by name when no builder was registered for it (layouts plug in here).
using ScreenFinder = std::function<std::optional<ScreenBuilder>(const std::string& name)>;

}  // namespace sprout
