#pragma once
// A chain of line segments through `points` (local space, plus `offset`), for terrain; with
// `loop` the last point joins the first. Edges stop bodies but enclose no area.
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace eng {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  // Takes the points (at least 2, or 3 with `loop`); fewer leave it without shapes.
  void setPoints(std::vector<Vec2> points);
  bool loop() const { return loop_; }
  void setLoop(bool on);

 protected:
  bool BuildShapes(const Affine2& frame, ShapeBuffer& out) const override;

 private:
  friend struct PhysicsTypes;
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool loop_ = false;
};

}  // namespace eng
