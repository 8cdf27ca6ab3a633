/*
 * Turns size and offset into four counterclockwise corners, maps them through the frame and hands
 * them over as one convex polygon; size (2, 1) gives corners at ±1 and ±0.5 around the offset.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/physics/ShapeBuffer.hpp"

namespace eng {

void BoxCollider2D::setSize(Vec2 s) {
  size_ = s;
  ShapeChanged();
}

bool BoxCollider2D::BuildShapes(const Affine2& frame, ShapeBuffer& out) const {
  Vec2 h = size_ * 0.5f;
  Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = frame.Apply(corners[i] + offset_);
    pts[i].Set(p.x, p.y);
  }
  return out.AddConvex(pts, 4);
}

}  // namespace eng
