#pragma once
// Base of every level item: filters the engine's 2D contacts by tag and turns them into the
// item's two operations, ExcuteEffect when a contact begins and ExitEffect when a trigger
// contact ends. The same item works as a trigger area or as a solid body.
#include <string_view>

#include "engine/core/ComponentRegistry.hpp"
#include "objects/BaseObject.hpp"
#include "objects/items/E_TagType.hpp"

class ItemBaseObject : public BaseObject {
 public:
  E_TagType TagType = E_TagType::Player;

  // `obj` is the other object's BaseObject, or nullptr when it has none.
  virtual void ExcuteEffect(BaseObject* obj) = 0;
  virtual void ExitEffect(BaseObject* /*obj*/) {}

  // The tag for TagType; empty (matching nothing) for a value it does not know.
  std::string_view CheckTag() const;

 protected:
  void OnTriggerBegin(eng::Collider2D& other) override;
  void OnTriggerStay(eng::Collider2D& /*other*/) override {}
  void OnTriggerEnd(eng::Collider2D& other) override;
  void OnCollisionBegin(const eng::Collision2D& contact) override;
  // Whether `other` carries the tag this item reacts to.
  bool Matches(const eng::SceneObject& other) const;
};

// Registers an item type with the fields every item shares; chain its own fields on it.
template <class T>
eng::ComponentDef<T> ItemComponent(const char* name) {
  eng::ComponentDef<T> def(name);
  def.Field("TagType", &ItemBaseObject::TagType);
  return def;
}
