#pragma once
// A frog running to and fro between two points; touching it makes it croak, raises the cat's
// urge value and flings the cat away and upwards. An end a map leaves out is 2 units left
// (StartPos) or right (EndPos) of where the frog was placed.
#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "objects/PlacedDefault.hpp"
#include "objects/items/ItemBaseObject.hpp"

class RunFrogObject : public ItemBaseObject {
 public:
  static bool Register();  // the component type and its fields

  eng::Ref<eng::Animator> animator;

  void ExcuteEffect(BaseObject* obj) override;
  void Move();

  eng::Vec2 Target() const { return TargetPos; }
  eng::Vec2 Start() const { return StartPos; }
  eng::Vec2 End() const { return EndPos; }

  static constexpr float kAddValue = 30;
  static constexpr float kPushForce = 600;

 protected:
  void OnStart() override;  // in place of BaseObject's: no Init
  void OnFrame() override { Move(); }

 private:
  eng::Vec2 StartPos = kNotGiven;
  eng::Vec2 EndPos = kNotGiven;
  float MoveSpeed = 0;
  eng::Vec2 TargetPos;
};
