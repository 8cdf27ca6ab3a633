/*
 * Applies lift and drag to dynamic bodies that overlap a trigger on the effector's object. Apply
 * picks the relevant pairs from the contact tracker, and submerged cuts each fixture's outline
 * down to the water box with four calls to clip, yielding an area and its centroid. The forces act
 * at that centroid, so a partly sunk body is also turned upright or over. Each fixture is handled
 * separately, and the results add up on the body.
 */
#include "engine/physics/BuoyancyEffector2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody2D.hpp"

namespace eng {

namespace {

constexpr int kCircleSides = 16;
constexpr int kMaxPoints = 32;

struct Poly {
  b2Vec2 p[kMaxPoints];
  int n = 0;
};

// Keeps the part of `in` on the side where side(point) >= 0 (Sutherland-Hodgman).
template <class Side>
void clip(const Poly& in, Poly& out, Side side) {
  out.n = 0;
  for (int i = 0; i < in.n; ++i) {
    b2Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
    float sa = side(a), sb = side(b);
    if (sa >= 0 && out.n < kMaxPoints) out.p[out.n++] = a;
    if ((sa >= 0) != (sb >= 0) && out.n < kMaxPoints) {
      // The edge crosses the border where the linear side value reaches zero: sa = 1 and sb = -3
      // give t = 0.25. The signs differ here, so the divisor is not zero.
      float t = sa / (sa - sb);
      out.p[out.n++] = a + t * (b - a);
    }
  }
}

// Area and centroid of the part of a fixture inside the box [lo, hi].
float submerged(b2Fixture* f, b2Vec2 lo, b2Vec2 hi, b2Vec2& centroid) {
  Poly a, b;
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Shape* s = f->GetShape();
  if (s->GetType() == b2Shape::e_polygon) {
    auto* poly = static_cast<const b2PolygonShape*>(s);
    for (int i = 0; i < poly->m_count; ++i) a.p[a.n++] = b2Mul(xf, poly->m_vertices[i]);
  } else if (s->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(s);
    b2Vec2 centre = b2Mul(xf, c->m_p);
    for (int i = 0; i < kCircleSides; ++i) {
      float ang = 2.0f * b2_pi * static_cast<float>(i) / kCircleSides;
      a.p[a.n++] = centre + c->m_radius * b2Vec2(std::cos(ang), std::sin(ang));
    }
  } else {
    return 0;  // edges and chains hold no water
  }
  // clip reads one polygon while it fills the other, so the two swap roles each time; after four
  // cuts the result is back in `a`.
  clip(a, b, [&](b2Vec2 p) { return hi.y - p.y; });
  clip(b, a, [&](b2Vec2 p) { return p.y - lo.y; });
  clip(a, b, [&](b2Vec2 p) { return hi.x - p.x; });
  clip(b, a, [&](b2Vec2 p) { return p.x - lo.x; });
  float area = 0;
  b2Vec2 c(0, 0);
  for (int i = 0; i < a.n; ++i) {
    b2Vec2 u = a.p[i], v = a.p[(i + 1) % a.n];
    // Shoelace sums: each cross product is twice the signed area of a triangle with the origin,
    // positive for counterclockwise outlines, and it weights that triangle's share of the
    // centroid.
    float cr = b2Cross(u, v);
    area += cr;
    c += cr * (u + v);
  }
  area *= 0.5f;
  // Also covers an outline that was clipped away entirely, and keeps the division below away from
  // zero. `centroid` is left unset in that case.
  if (area <= 1e-7f) return 0;
  centroid = (1.0f / (6.0f * area)) * c;
  return area;
}

}  // namespace

void BuoyancyEffector2D::OnEnabled() { PhysicsWorld::Get().AddEffector(*this); }
void BuoyancyEffector2D::OnDisabled() { PhysicsWorld::Get().RemoveEffector(*this); }

void BuoyancyEffector2D::Apply(const std::vector<ContactTracker::Pair>& pairs) {
  PhysicsWorld& w = PhysicsWorld::Get();
  b2Vec2 g(w.gravity().x, w.gravity().y);
  for (const ContactTracker::Pair& pair : pairs) {
    if (pair.dead || !pair.trigger || pair.count == 0) continue;
    Collider2D* water = nullptr;
    Collider2D* thing = nullptr;
    // Either side of a pair may be the water; it must be a trigger on this effector's own object.
    if (pair.a->isTrigger() && &pair.a->object() == &object()) water = pair.a, thing = pair.b;
    else if (pair.b->isTrigger() && &pair.b->object() == &object()) water = pair.b, thing = pair.a;
    if (!water || thing->isTrigger()) continue;
    RigidBody2D* rb = thing->attachedRigidbody();
    // A solid area of zero would make the division for `share` meaningless.
    if (!rb || rb->bodyType() != BodyType::Dynamic || rb->solidArea() <= 0) continue;
    Rect box = water->bounds();
    b2Vec2 lo(box.x, box.y), hi(box.x + box.w, box.y + box.h + surfaceLevel);
    b2Body* body = rb->box2dBody();
    for (b2Fixture* f : thing->fixtures()) {
      b2Vec2 at;
      float area = submerged(f, lo, hi, at);
      if (area <= 0) continue;
      float share = area / rb->solidArea();
      // With gravity (0, -10), density 2, area 0.5 and gravity scale 1 the lift is (0, 10),
      // against gravity.
      b2Vec2 lift = (-density * area * rb->gravityScale()) * g;
      // Scaling by mass makes the drag a deceleration: the same share and speed slow a light and a
      // heavy body equally.
      b2Vec2 drag = (-linearDrag * share * body->GetMass()) * body->GetLinearVelocityFromWorldPoint(at);
      body->ApplyForce(lift + drag, at, true);
      body->ApplyTorque(-angularDrag * share * body->GetInertia() * body->GetAngularVelocity(), true);
    }
  }
}

}  // namespace eng
