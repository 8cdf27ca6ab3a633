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

void ForEachColliderOutline(const std::function<void(const ColliderOutline&)>& visit);

}  // namespace eng
