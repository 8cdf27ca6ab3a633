#pragma once
// A gear that travels back and forth between two points, hurts the cat on contact and knocks
// it away from the gear's centre, running or stopped. A pressure switch stops and restarts it.
#include "engine/anim/Animator.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "objects/items/ItemBaseObject.hpp"

class GearMacObject : public ItemBaseObject {
 public:
  eng::Ref<eng::SceneObject> Target;  // the moving part
  eng::Ref<eng::Animator> animator;   // "Move" while running, "Idle" while stopped

  void SetActiveMac(bool isactive);
  void ExcuteEffect(BaseObject* obj) override;

  bool isActive() const { return IsActive; }
  // The two ends of the path in world units, once started.
  eng::Vec2 startPos() const { return StartPos; }
  eng::Vec2 endPos() const { return EndPos; }
  eng::Vec2 targetPos() const { return TargetPos; }

 protected:
  // Replaces the item start-up: the path becomes world positions and the gear starts running.
  void OnStart() override;
  void OnFrame() override;
  virtual void Move();
  void OnTriggerStay(eng::Collider2D& /*other*/) override {}
  void OnTriggerEnd(eng::Collider2D& /*other*/) override {}

  bool IsActive = false;

 private:
  friend struct GearMacFields;
  float addValue = 0;
  float addForce = 0;
  eng::Vec2 StartPos;  // offsets from the mechanism until start-up
  eng::Vec2 EndPos;
  float MoveSpeed = 0;
  eng::Vec2 TargetPos;
};
