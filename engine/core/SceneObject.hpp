#pragma once
// An object of a scene: a name, tag, layer, active flag, transform and components. Owned by
// the World; game code holds raw pointers only within a call and Ref<> across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.hpp"

namespace eng {

class Component;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  // Made by World::CreateObject and the scene and template builders, never by game code.
  explicit SceneObject(std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Name, tag ("Untagged" by default) and layer number (see Layers.hpp); plain values, no checks.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // Its own flag, and whether it and every parent are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnabled/OnDisabled (and a first OnCreate) over the subtree as its activity changes.
  void SetActive(bool active);

  // False from the moment it is destroyed; Ref<> reads it as absent from then on.
  bool alive() const { return !destroyed_; }
  bool destroyed() const { return destroyed_; }
  // True once World::KeepAcrossLoads took its root tree.
  bool keptAcrossLoads() const;

  // Its transform; lives exactly as long as the object.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Adds a component; its OnCreate/OnEnabled run now when the object is active.
  template <class T>
  T* AddComponent() {
    auto c = std::make_shared<T>();
    T* raw = c.get();
    Attach(std::move(c), "");
    return raw;
  }
  // By registered type name; nullptr (and an error) when unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  // First live component of type T (or derived) on this object; nullptr when none.
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
    return nullptr;
  }
  template <class T>
  // Appends every live component of type T on this object.
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
  }
  // This object and its descendants in hierarchy order (parent first, siblings in order).
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children()) child->object().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  // First live T on this object or below, parent first; inactive objects only when asked.
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  // First live T on this object or above it; nullptr when none.
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->object().GetComponent<T>()) return c;
    return nullptr;
  }
  // Every component, destroyed ones included until the end of the frame (check alive()).
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Path of names from the root, for messages: "Canvas(Clone)/Middle/GamePanel".
  std::string path() const;

 private:
  friend class World;
  friend class ObjectBuilder;
  void Attach(std::shared_ptr<Component> c, std::string_view typeName);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  int scene_ = 0;  // id of the scene it belongs to; World::kKeptScene when kept across loads
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace eng

#include "engine/core/Component.hpp"
