/*
 * Routes trigger and solid contacts through one tag check, Matches, before calling the item's
 * virtual effects. Subclasses that override a contact callback bypass this filter unless they call
 * the base version or Matches themselves.
 */
#include "objects/items/ItemBaseObject.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"

std::string_view ItemBaseObject::CheckTag() const {
  switch (TagType) {
    case E_TagType::Player: return "Player";
  }
  return {};
}

bool ItemBaseObject::Matches(const eng::SceneObject& other) const {
  std::string_view tag = CheckTag();
  return !tag.empty() && other.CompareTag(tag);
}

void ItemBaseObject::OnTriggerBegin(eng::Collider2D& other) {
  // The tag alone decides, so the effect may receive a null BaseObject.
  if (Matches(other.object())) ExcuteEffect(other.object().GetComponent<BaseObject>());
}

void ItemBaseObject::OnTriggerEnd(eng::Collider2D& other) {
  if (Matches(other.object())) ExitEffect(other.object().GetComponent<BaseObject>());
}

void ItemBaseObject::OnCollisionBegin(const eng::Collision2D& contact) {
  eng::SceneObject& other = contact.otherObject();
  if (Matches(other)) ExcuteEffect(other.GetComponent<BaseObject>());
}
