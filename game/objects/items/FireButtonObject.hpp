#pragma once
// A one-time switch wired to a row of fires: the first touch puts them all out for the rest
// of the level.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "objects/items/FireObject.hpp"
#include "objects/items/KinematicPresses.hpp"

class FireButtonObject : public ItemBaseObject {
 public:
  std::vector<eng::Ref<FireObject>> FireObjectsList;
  eng::Ref<eng::Animator> anim;  // optional look: bool "IsSpent"

  void Init() override;
  void ExcuteEffect(BaseObject* obj) override;

  bool isArmed() const { return IsActive; }

 protected:
  // Any collider presses it while it is armed.
  void OnTriggerBegin(eng::Collider2D& other) override;
  void OnTriggerEnd(eng::Collider2D& /*other*/) override {}
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  bool IsActive = false;
  eng::Ref<eng::Collider2D> area_;  // its own trigger area
  KinematicPresses kinematic_;
};
