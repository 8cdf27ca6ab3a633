#pragma once
// Collider outlines in world units, for debug drawing (PhysicsWorld::debugDraw() says whether
// the renderer should draw them). Circles come as 16-sided polygons.
#include <functional>

#include "engine/core/Math.hpp"

namespace eng {

class Collider2D;

struct ColliderOutline {
  const Collider2D* collider = nullptr;
  const Vec2* points = nullptr;  // valid during the call only
  int count = 0;
  bool closed = true;  // the last point joins the first
  bool trigger = false;
};

// Calls `visit` once for each shape of every collider that has shapes (pending ones are made
// first), in world units; the visitor must not add, remove or change colliders.
void ForEachColliderOutline(const std::function<void(const ColliderOutline&)>& visit);

}  // namespace eng
