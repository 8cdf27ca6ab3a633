#pragma once
// Contacts of the small 3D body. Components that want them also derive from
// Collision3DListener; the engine finds them by dynamic_cast, so no other component pays.
#include "engine/core/Math.hpp"

namespace eng {

class BoxCollider3D;
class RigidBody3D;
class SceneObject;

struct Collision3D {
  BoxCollider3D* self = nullptr;   // the receiving side's box
  BoxCollider3D* other = nullptr;  // the box it touched
  Vec3 normal;                     // unit axis from `self` towards `other`

  // The object of `other` (valid during the hook) and its body, null for a static box.
  SceneObject& otherObject() const;
  RigidBody3D* otherRigidbody() const;
};

class Collision3DListener {
 public:
  virtual ~Collision3DListener() = default;
  // Called after the 3D step, once for each box pair that began or ended touching; the handler
  // may destroy objects.
  virtual void OnCollisionBegin3D(const Collision3D& /*contact*/) {}
  virtual void OnCollisionEnd3D(const Collision3D& /*contact*/) {}
};

}  // namespace eng
