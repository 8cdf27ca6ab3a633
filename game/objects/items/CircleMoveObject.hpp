#pragma once
// A platform that travels back and forth between two world points and carries what stands on
// it sideways: every object whose collider enters its trigger area rides, and after every
// object's frame update it is shifted by exactly the platform's horizontal travel of the frame.
// Vertical travel is left to the physics contact. An end a map leaves out is where the
// platform was placed (StartPos) or 3 units right of it (EndPos).
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "objects/PlacedDefault.hpp"
#include "objects/items/ItemBaseObject.hpp"

class CircleMoveObject : public ItemBaseObject {
 public:
  void Init() override;
  void ExcuteEffect(BaseObject* /*obj*/) override {}
  virtual void Move();

  eng::Vec2 startPos() const { return StartPos; }
  eng::Vec2 endPos() const { return EndPos; }
  eng::Vec2 targetPos() const { return TargetPos; }
  const std::vector<eng::Ref<eng::SceneObject>>& riders() const { return _riders; }

 protected:
  void OnTriggerBegin(eng::Collider2D& other) override;
  void OnTriggerEnd(eng::Collider2D& other) override;
  void OnFrame() override;
  void OnAfterFrame() override;

 private:
  friend struct CircleMoveObjectFields;
  eng::Vec2 StartPos = kNotGiven;
  eng::Vec2 EndPos = kNotGiven;
  float MoveSpeed = 0;
  eng::Vec2 TargetPos;
  eng::Vec2 _previousPosition;
  // Riders by object: a destroyed one reads as absent and is dropped on the next carry.
  std::vector<eng::Ref<eng::SceneObject>> _riders;
};
