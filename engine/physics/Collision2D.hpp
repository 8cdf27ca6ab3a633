#pragma once
// What a component learns about a solid contact, from its own side: its collider, the one it
// touched, where and how hard. Valid only during the hook call.
#include <array>

#include "engine/core/Math.hpp"

namespace eng {

class Collider2D;
class RigidBody2D;
class SceneObject;

struct Collision2D {
  Collider2D* self = nullptr;   // the collider of the receiving side
  Collider2D* other = nullptr;  // the collider it touched
  Vec2 normal;                  // unit vector from `self` towards `other` (zero on an end)
  std::array<Vec2, 2> points{};
  int pointCount = 0;     // 0 on an end
  Vec2 relativeVelocity;  // velocity of `other` minus that of `self` where they met

  // The object of `other` (valid during the hook) and its body, null for a static collider.
  SceneObject& otherObject() const;
  RigidBody2D* otherRigidbody() const;
};

}  // namespace eng
