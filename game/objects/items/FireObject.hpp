#pragma once
// A fire: the cat is hurt when it steps in and again every Cd seconds while it stays; a fire
// switch puts it out for good.
#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider2D.hpp"
#include "objects/items/ItemBaseObject.hpp"

class FireObject : public ItemBaseObject {
 public:
  eng::Ref<eng::Animator> anim;           // bool parameter "IsOn"
  eng::Ref<eng::Collider2D> dmgCollider;  // the damage area, enabled while it burns

  void Init() override;
  void ExcuteEffect(BaseObject* obj) override;
  // Lights (true) or puts out (false) the fire.
  void SetDmg(bool flag);

  bool isBurning() const { return dmgCollider && dmgCollider->enabled(); }
  bool hasPlayerInside() const { return static_cast<bool>(player); }

 protected:
  void OnTriggerBegin(eng::Collider2D& other) override;
  void OnTriggerEnd(eng::Collider2D& other) override;
  void OnCollisionBegin(const eng::Collision2D& /*contact*/) override {}
  void OnFrame() override;

 private:
  friend struct FireFields;
  float addValue = 30;
  float EnterTime = 0;
  float Cd = 1.5f;
  eng::Ref<eng::Collider2D> player;  // the cat's collider while it is inside
};
