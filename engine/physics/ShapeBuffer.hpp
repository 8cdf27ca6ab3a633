#pragma once
// The Box2D shapes of one collider in its body's frame, checked so that Box2D never sees a
// degenerate shape. Reused from build to build, so steady rebuilds don't allocate.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/core/Transform.hpp"

namespace eng {

class ShapeBuffer {
 public:
  // Drops the shapes, keeps the memory. The Add/Set calls return false and add nothing for a
  // shape Box2D could not take.
  void Clear();
  // A convex outline (any order, up to 8 points after merging near ones); false when it
  // is too small or flat to be a shape.
  bool AddConvex(const b2Vec2* points, int count);
  // Any simple polygon: one shape when convex and small enough, else cut into triangles.
  // False when nothing usable remains.
  bool AddPolygon(const b2Vec2* points, int count);
  // False for a radius too small or not finite.
  bool SetCircle(b2Vec2 center, float radius);
  // An open chain (at least 2 points) or a closed loop (at least 3).
  bool SetChain(const b2Vec2* points, int count, bool loop);
  // Local points moved by `offset` and mapped by `frame`, in a buffer kept for reuse.
  const std::vector<b2Vec2>& Place(const std::vector<Vec2>& points, Vec2 offset, const Affine2& frame);

  const std::vector<b2PolygonShape>& polygons() const { return polygons_; }
  bool hasCircle() const { return hasCircle_; }
  const b2CircleShape& circle() const { return circle_; }
  const std::vector<b2Vec2>& chain() const { return chain_; }
  std::vector<b2Vec2>& chain() { return chain_; }
  bool chainLoop() const { return chainLoop_; }
  // True when every point (and the circle's reach) is finite and within `limit` of the body's
  // origin; larger shapes overflow the physics library's mass and inertia sums.
  bool WithinRange(float limit) const;
  int shapeCount() const { return static_cast<int>(polygons_.size()) + (hasCircle_ ? 1 : 0) + (chain_.empty() ? 0 : 1); }

 private:
  std::vector<b2PolygonShape> polygons_;
  b2CircleShape circle_;
  bool hasCircle_ = false;
  std::vector<b2Vec2> chain_;
  bool chainLoop_ = false;
  std::vector<b2Vec2> placed_;
  std::vector<b2Vec2> work_;  // polygon being cut
  std::vector<int> ring_;     // its remaining corners
};

}  // namespace eng
