#pragma once
// A pressure switch wired to one gear: while anything stands on it the gear stops; when the
// last thing leaves, the gear runs again.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "objects/items/GearMacObject.hpp"
#include "objects/items/KinematicPresses.hpp"

class ButtonMacObject : public ItemBaseObject {
 public:
  eng::Ref<GearMacObject> target;
  eng::Ref<eng::Animator> anim;  // optional look: bool "IsPressed"

  void ExcuteEffect(BaseObject* obj) override;
  void ExitEffect(BaseObject* obj) override;

  size_t pressCount() const { return onIt_.size(); }

 protected:
  // Any collider presses it, not only the cat.
  void OnTriggerBegin(eng::Collider2D& other) override;
  void OnTriggerEnd(eng::Collider2D& other) override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void Press(eng::Collider2D& other);
  void Leave(eng::Collider2D& other);
  void Release();
  // What stands on it, so the gear runs again only when the last of them leaves (a stone
  // left lying on it keeps the gear stopped); destroyed ones count as gone.
  std::vector<eng::Ref<eng::Collider2D>> onIt_;
  eng::Ref<eng::Collider2D> area_;  // its own trigger area
  KinematicPresses kinematic_;
};
