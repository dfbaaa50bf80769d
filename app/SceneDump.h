#pragma once
// The scene as one JSON object, for replays and bug reports: the frame, the screen, the camera, the
// screen size and every object in tree order (persistent ones first) with its transform, its
// components and what its elements show.
#include <nlohmann/json_fwd.hpp>

namespace sprout {

class Engine;

// The whole scene as it is now.
nlohmann::json DumpScene(const Engine& engine);

}  // namespace sprout
