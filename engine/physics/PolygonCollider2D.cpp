/*
 * Supplies the polygon shape of a collider: corners are placed by offset and frame, then handed to
 * the shape buffer for cutting.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include "engine/physics/ShapeBuffer.hpp"

namespace eng {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

bool PolygonCollider2D::BuildShapes(const Affine2& frame, ShapeBuffer& out) const {
  const std::vector<b2Vec2>& pts = out.Place(points_, offset_, frame);
  return out.AddPolygon(pts.data(), static_cast<int>(pts.size()));
}

}  // namespace eng
