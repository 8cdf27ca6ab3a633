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
  static ComponentRegistry* r = new ComponentRegistry();
  return *r;
}

void ComponentRegistry::Add(ComponentType type) {
  for (auto& t : types_) {
    if (t.name == type.name) {
      LogError("component type registered twice: " + type.name);
      return;
    }
  }
  types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (auto& t : types_)
    if (t.name == name) return &t;
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  for (auto& t : types_)
    if (t.type == type) return &t;
  return nullptr;
}

std::string ComponentRegistry::NameOf(const Component& c) const {
  if (!c.typeName().empty()) return c.typeName();
  if (auto* t = Find(std::type_index(typeid(c)))) return t->name;
  return typeid(c).name();
}

}  // namespace eng
