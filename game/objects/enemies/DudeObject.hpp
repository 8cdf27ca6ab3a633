#pragma once
// The thrower: wanders between random points of its rectangle, looks for the cat in a circle
// above itself every CheckDistance seconds, walks up to it when it first sees it and, from
// the next sighting on, stands and throws a projectile at it at every look. A corner a map
// leaves out is 3 units left (L_Range) or right (R_Range) of where it was placed, on its
// ground line.
#include <memory>
#include <string>
#include <vector>

#include "anim/DudeStateMachine.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "objects/PlacedDefault.hpp"
#include "objects/items/ItemBaseObject.hpp"

namespace eng {
class RigidBody2D;
class Template;
class Transform;
}  // namespace eng

class DudeBulletObject;

class DudeObject : public ItemBaseObject {
 public:
  eng::Ref<eng::Animator> animator;

  void Init() override;
  void ExcuteEffect(BaseObject* /*obj*/) override {}
  void Move();
  void CheckPlayer();
  void Shoot(eng::Vec2 dir);

  // Read-outs for tests and tools.
  eng::Vec2 Target() const { return TargetPos; }
  bool Ready() const { return IsReady; }
  bool Attacking() const { return IsAtking; }
  const DudeStateMachine* Machine() const { return StateMachine.get(); }

  static bool Register();  // the component type and its fields

 protected:
  void OnCollisionBegin(const eng::Collision2D& /*contact*/) override {}
  void OnFrame() override;

 private:
  void SetTargetPos();
  void TrackPlayer(const eng::Transform* palyer);

  std::string bullet;  // resources path of the projectile's template
  eng::RigidBody2D* r2D = nullptr;
  eng::Vec2 InitPos;
  float MaxDistance = 8;
  float MoveSpeed = 3;
  eng::Vec2 L_Range = kNotGiven;
  eng::Vec2 R_Range = kNotGiven;
  eng::Vec2 TargetPos;
  float lastSetTime = 0;
  float setCd = 10;
  bool IsAtking = false;
  bool IsMove = false;
  std::unique_ptr<DudeStateMachine> StateMachine;
  float CheckRangeRadius = 0;
  float CheckDistance = 0;
  bool IsReady = false;
  float lastCheckTime = 0;

  std::shared_ptr<eng::Template> bulletTemplate;
  std::vector<eng::Ref<DudeBulletObject>> thrown;  // spent ones are thrown again
  unsigned playerMask = 0;
};
