/*
 * Turns the "physics" object of the project JSON into a PhysicsSettings, one entry after another.
 * An absent entry keeps its default, and the first bad one stops the reading with a message in
 * `error`. `out` may then already hold the entries before it, so use it only when Read returns
 * true.
 */
#include "engine/physics/PhysicsSettings.hpp"

#include <cmath>

#include "engine/core/JsonValue.hpp"
#include "engine/core/Layers.hpp"

namespace eng {

namespace {

// Gravity far past any world's turns a body's first step into infinity.
constexpr float kMaxGravity = 10000;

// Needs exactly `count` numbers. A refusal at a later element leaves the earlier ones written, so
// callers pass a scratch array and copy it on success.
bool readNumbers(const nlohmann::json& v, float* out, size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!ToFiniteFloat(v[i], out[i]) || std::fabs(out[i]) > kMaxGravity) return false;
  }
  return true;
}

bool readLayer(const nlohmann::json& v, int& out, std::string& error) {
  if (!v.is_string()) return error = "physics.ignoreCollisions: layers are given by name", false;
  std::string name = v.get<std::string>();
  if (name == "*") return out = -1, true;
  out = layers::NameToLayer(name);
  if (out < 0) return error = "physics.ignoreCollisions: unknown layer '" + name + "'", false;
  // Layer masks have one bit per layer in 32 bits, so 31 is the last number that fits.
  if (out >= 32) return error = "physics.ignoreCollisions: layer '" + name + "' is beyond the 32 physics layers", false;
  return true;
}

}  // namespace

bool PhysicsSettings::Read(const nlohmann::json& project, PhysicsSettings& out, std::string& error) {
  out = PhysicsSettings{};
  auto section = project.find("physics");
  if (section == project.end()) return true;
  if (!section->is_object()) return error = "\"physics\" must be an object", false;
  const nlohmann::json& p = *section;
  if (auto it = p.find("gravity"); it != p.end()) {
    float g[2];
    if (!readNumbers(*it, g, 2)) return error = "physics.gravity must be [x, y], each within ±10000", false;
    out.gravity = {g[0], g[1]};
  }
  if (auto it = p.find("gravity3D"); it != p.end()) {
    float g[3];
    if (!readNumbers(*it, g, 3)) return error = "physics.gravity3D must be [x, y, z], each within ±10000", false;
    out.gravity3D = {g[0], g[1], g[2]};
  }
  // Each pair carries a pointer into `out`, so the copy made by the loop still writes the real
  // field.
  for (auto [key, flag] : {std::pair{"queriesHitTriggers", &out.queriesHitTriggers}, std::pair{"debugDraw", &out.debugDraw}}) {
    auto it = p.find(key);
    if (it == p.end()) continue;
    if (!it->is_boolean()) return error = std::string("physics.") + key + " must be true or false", false;
    *flag = it->get<bool>();
  }
  if (auto it = p.find("ignoreCollisions"); it != p.end()) {
    if (!it->is_array()) return error = "physics.ignoreCollisions must be a list of [layer, layer] pairs", false;
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2)
        return error = "physics.ignoreCollisions must be a list of [layer, layer] pairs", false;
      int a = 0, b = 0;
      if (!readLayer(pair[0], a, error) || !readLayer(pair[1], b, error)) return false;
      // With "UI" as layer 5, ["UI", "*"] is stored as (5, -1); PhysicsWorld::Configure expands
      // the -1.
      out.ignoredPairs.emplace_back(a, b);
    }
  }
  return true;
}

}  // namespace eng
