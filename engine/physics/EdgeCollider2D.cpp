/*
 * Stores the points of an edge collider, reports each change through `ShapeChanged`, and builds a
 * Box2D chain from the placed points when `BuildShapes` is called.
 */
#include "engine/physics/EdgeCollider2D.hpp"

#include "engine/physics/ShapeBuffer.hpp"

namespace eng {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::setLoop(bool on) {
  loop_ = on;
  ShapeChanged();
}

bool EdgeCollider2D::BuildShapes(const Affine2& frame, ShapeBuffer& out) const {
  const std::vector<b2Vec2>& pts = out.Place(points_, offset_, frame);
  return out.SetChain(pts.data(), static_cast<int>(pts.size()), loop_);
}

}  // namespace eng
