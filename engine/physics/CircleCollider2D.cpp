/*
 * Places the circle at the mapped offset and scales its radius by the longer of the frame's two
 * axis vectors; scale (2, 3) turns radius 0.5 into 1.5.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeBuffer.hpp"

namespace eng {

void CircleCollider2D::setRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

bool CircleCollider2D::BuildShapes(const Affine2& frame, ShapeBuffer& out) const {
  Vec2 c = frame.Apply(offset_);
  float scale = std::max(std::hypot(frame.a, frame.b), std::hypot(frame.c, frame.d));
  return out.SetCircle(b2Vec2(c.x, c.y), radius_ * scale);
}

}  // namespace eng
