#pragma once
// A circle of `radius` around the object's position plus `offset`; a scaled object scales
// the radius by its larger scale.
#include "engine/physics/Collider2D.hpp"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  // Local units; the shape is remade before the next step.
  void setRadius(float r);

 protected:
  bool BuildShapes(const Affine2& frame, ShapeBuffer& out) const override;

 private:
  friend struct PhysicsTypes;
  float radius_ = 0.5f;
};

}  // namespace eng
