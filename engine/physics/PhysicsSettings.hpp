#pragma once
// The "physics" section of assets/project.json:
//   "physics": {
//     "gravity": [0, -9.81],                 // world units per second squared
//     "gravity3D": [0, -9.81, 0],            // for the small 3D body
//     "queriesHitTriggers": false,           // default of ray casts and overlaps
//     "ignoreCollisions": [["Item", "Item"], ["UI", "*"]],  // layer pairs that never touch
//     "debugDraw": false                     // collider outlines for the renderer
//   }
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  Vec3 gravity3D{0, -9.81f, 0};
  bool queriesHitTriggers = false;
  bool debugDraw = false;
  std::vector<std::pair<int, int>> ignoredPairs;  // layer numbers; -1 stands for every layer

  // Reads the section from the whole project object (absent section: defaults). Layer names
  // must already be known. False with `error` naming the bad entry.
  [[nodiscard]] static bool Read(const nlohmann::json& project, PhysicsSettings& out, std::string& error);
};

}  // namespace eng
