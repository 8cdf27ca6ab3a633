/*
 * Handles the active flag, component attachment and path names of a scene object, and leaves the
 * resulting activation work to the World. Both ways of adding a component end in Attach.
 */
#include "engine/core/SceneObject.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  World::Get().RefreshActivation(*this);
}

bool SceneObject::keptAcrossLoads() const { return scene_ == World::kKeptScene; }

Component* SceneObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::Get().Find(typeName);
  if (!type) {
    LogError("unknown component type '" + std::string(typeName) + "' on " + path());
    return nullptr;
  }
  auto c = type->make();
  Component* raw = c.get();
  Attach(std::move(c), type->name);
  return raw;
}

// The owner, type name and list entry are set before ComponentAttached, so they are in place for
// hooks that run from there. An empty typeName makes the registry supply the name.
void SceneObject::Attach(std::shared_ptr<Component> c, std::string_view typeName) {
  if (destroyed_) return;
  Component& ref = *c;
  ref.owner_ = this;
  ref.typeName_ = typeName.empty() ? ComponentRegistry::Get().NameOf(ref) : std::string(typeName);
  components_.push_back(std::move(c));
  World::Get().ComponentAttached(ref);
}

// Walks upwards, prepending each parent: C under B under A grows from "C" to "B/C" to "A/B/C".
std::string SceneObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
  return p;
}

}  // namespace eng
