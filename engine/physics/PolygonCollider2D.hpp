#pragma once
// A closed outline given by its corners in the object's local space (plus `offset`). Any
// simple polygon works: concave ones are cut into convex pieces.
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace eng {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  // Takes the corners; an outline too small or flat for a shape leaves the collider without
  // shapes (logged), it never reaches Box2D.
  void setPoints(std::vector<Vec2> points);

 protected:
  bool BuildShapes(const Affine2& frame, ShapeBuffer& out) const override;

 private:
  friend struct PhysicsTypes;
  std::vector<Vec2> points_;
};

}  // namespace eng
