#pragma once
// For harnesses that build objects: a quiet log, the physics with the game's layer names, and
// template names resolved to `templateJson` (so copies of templates are reached as well).
#include <memory>
#include <string>

#include "engine/core/Layers.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "fuzz/FuzzInput.hpp"

namespace fuzz {

inline bool PrepareWorld(const char* templateJson) {
  QuietLog();
  eng::physics::Install();
  eng::layers::Set({"Default", "Water", "UI", "Player", "Ground", "Obstacle", "Collision", "Item"});
  eng::PhysicsWorld::Get().Configure({});
  const eng::Json copy = eng::Json::parse(templateJson);
  eng::SetTemplateResolver([copy](const std::string& path) -> std::shared_ptr<eng::Template> {
    if (path.empty() || path.size() > 64) return nullptr;
    return std::make_shared<eng::Template>(path, copy);
  });
  return true;
}

}  // namespace fuzz
