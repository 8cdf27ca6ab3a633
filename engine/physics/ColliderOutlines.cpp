/*
 * Walks the live colliders' Box2D fixtures and turns each polygon, circle or chain into a list of
 * world points for the visitor. Pending shapes are flushed first; then each fixture refills one
 * shared point buffer and is handed over before the next one overwrites it. The visitor therefore
 * can't keep the pointer, nor start a second walk from inside its call.
 */
#include "engine/physics/ColliderOutlines.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

namespace {
constexpr int kCircleSides = 16;
}

void ForEachColliderOutline(const std::function<void(const ColliderOutline&)>& visit) {
  static std::vector<Vec2> points;  // kept between calls: drawing each frame allocates nothing
  PhysicsWorld::Get().Flush();
  for (const Collider2D* c : PhysicsWorld::Get().colliders()) {
    if (!c) continue;  // removed, its place not yet reclaimed
    for (b2Fixture* f : c->fixtures()) {
      const b2Transform& xf = f->GetBody()->GetTransform();
      const b2Shape* s = f->GetShape();
      points.clear();
      bool closed = true;
      auto add = [&](b2Vec2 local) {
        b2Vec2 w = b2Mul(xf, local);
        points.push_back({w.x, w.y});
      };
      if (s->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(s);
        for (int i = 0; i < p->m_count; ++i) add(p->m_vertices[i]);
      } else if (s->GetType() == b2Shape::e_circle) {
        auto* p = static_cast<const b2CircleShape*>(s);
        for (int i = 0; i < kCircleSides; ++i) {
          // Corner i lies i/16 of a turn round the circle: i = 4 gives a quarter turn, the point
          // (0, radius) from the centre.
          float a = 2.0f * b2_pi * static_cast<float>(i) / kCircleSides;
          add(p->m_p + p->m_radius * b2Vec2(std::cos(a), std::sin(a)));
        }
      } else if (s->GetType() == b2Shape::e_chain) {
        auto* p = static_cast<const b2ChainShape*>(s);
        // A loop stores its first point again at the end.
        bool loop = p->m_count > 2 && p->m_vertices[0] == p->m_vertices[p->m_count - 1];
        // A loop through 4 corners stores 5 points, so 4 are added and `closed` supplies the last
        // side.
        for (int i = 0; i < p->m_count - (loop ? 1 : 0); ++i) add(p->m_vertices[i]);
        closed = loop;
      } else {
        continue;
      }
      visit({c, points.data(), static_cast<int>(points.size()), closed, f->IsSensor()});
    }
  }
}

}  // namespace eng
