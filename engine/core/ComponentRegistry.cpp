/*
 * Keeps the registered component types and finds them by name or by C++ type. Both maps hold
 * indices into one vector, which stay right when it grows, whereas pointers to its elements may
 * not.
 */
#include "engine/core/ComponentRegistry.hpp"

#include "engine/core/Component.hpp"
#include "engine/log/Log.hpp"

namespace eng {

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
  for (auto& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
  // Never deleted, so destructors of other statics can still use it at exit.
  static ComponentRegistry* r = new ComponentRegistry();
  return *r;
}

void ComponentRegistry::Add(ComponentType type) {
  if (byName_.count(type.name)) {
    LogError("component type registered twice: " + type.name);
    return;
  }
  // The current size is the index the type gets from the push_back below.
  byName_.emplace(type.name, types_.size());
  byType_.try_emplace(type.type, types_.size());  // a class under two names answers to the first
  types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &types_[it->second];
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : &types_[it->second];
}

std::string ComponentRegistry::NameOf(const Component& c) const {
  if (!c.typeName().empty()) return c.typeName();
  // Component has virtual functions, so typeid gives the object's actual class.
  if (auto* t = Find(std::type_index(typeid(c)))) return t->name;
  return typeid(c).name();
}

}  // namespace eng
