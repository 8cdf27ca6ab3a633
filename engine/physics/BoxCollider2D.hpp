#pragma once
// A rectangle of `size` centred on the object's position plus `offset` (scaled and rotated
// with the object).
#include "engine/physics/Collider2D.hpp"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  // Full width and height in the object's local units; the shapes are remade before the next step.
  void setSize(Vec2 s);

 protected:
  bool BuildShapes(const Affine2& frame, ShapeBuffer& out) const override;

 private:
  friend struct PhysicsTypes;
  Vec2 size_{1, 1};
};

}  // namespace eng
