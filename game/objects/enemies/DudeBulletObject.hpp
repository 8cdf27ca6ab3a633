#pragma once
// The thrower's projectile: raises the cat's urge value at every new contact and lives six
// seconds from its start, hit or not. A spent one goes inactive, and its thrower throws it
// again (Relaunch) instead of making a new one.
#include "engine/core/Ref.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "objects/items/ItemBaseObject.hpp"

class DudeBulletObject : public ItemBaseObject {
 public:
  static bool Register();  // the component type and its fields

  void ExcuteEffect(BaseObject* obj) override;
  void ShootBullet(eng::Vec2 dir, float AddForce);
  // A spent projectile made new at `position`: still, upright, active, its life begun again.
  void Relaunch(eng::Vec3 position);
  bool Spent() const { return !object().activeSelf(); }

  static constexpr float kLifeTime = 6;

 protected:
  void OnStart() override {}  // in place of BaseObject's: no Init
  void OnFrame() override;
  void OnTriggerEnd(eng::Collider2D& /*other*/) override {}

 private:
  float addValue = 20;
  eng::Ref<eng::RigidBody2D> r2D;
  float spentAt = -1;  // game time; counted from its first frame, as a start would
};
