/*
 * Answers questions about the 2D world: what a ray meets first, and which colliders overlap a
 * circle, a point or another collider. Each query gets its Filter from makeFilter, which also has
 * pending shapes made and so must run before the world is read. Box2D's broad phase then offers
 * candidate fixtures by bounding box, and exact shape tests decide. Answers are colliders, reached
 * through the fixtures' user data, so one with several fixtures may turn up repeatedly during a
 * search.
 */
#include "engine/physics/Physics2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

SceneObject* RaycastHit2D::object() const { return collider ? &collider->object() : nullptr; }
// Null on a miss, and also when a static collider was hit.
RigidBody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

struct Filter {
  unsigned mask;
  bool triggers;
  bool Accepts(b2Fixture* f) const {
    Collider2D* c = colliderOf(f);
    if (!c || (f->IsSensor() && !triggers)) return false;
    int layer = c->layer();
    // The range test comes first because shifting by 32 or more is undefined. Mask 5 (binary 101)
    // accepts layers 0 and 2.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
  }
};

Filter makeFilter(unsigned mask, QueryTriggers t) {
  bool hit =
      t == QueryTriggers::Collide || (t == QueryTriggers::ProjectDefault && PhysicsWorld::Get().settings().queriesHitTriggers);
  // Colliders enabled or changed since the last step may still be waiting for their shapes;
  // without this the query would miss them.
  PhysicsWorld::Get().Flush();
  return {mask, hit};
}

// Visits fixtures whose box holds the query box; `visit` returns false to stop.
template <class Visit>
struct BoxQuery : b2QueryCallback {
  Visit visit;
  explicit BoxQuery(Visit v) : visit(v) {}
  bool ReportFixture(b2Fixture* f) override { return visit(f); }
};

// Only a coarse search: Box2D keeps enlarged boxes, so a visited fixture may not touch the area at
// all, and a chain is visited once per segment found. Callers do the exact test and must cope with
// repeats.
template <class Visit>
void queryBox(b2Vec2 lo, b2Vec2 hi, Visit visit) {
  BoxQuery<Visit> q(visit);
  b2AABB box;
  box.lowerBound = lo;
  box.upperBound = hi;
  PhysicsWorld::Get().box2d().QueryAABB(&q, box);
}

bool containsPoint(b2Fixture* f, b2Vec2 p) { return f->TestPoint(p); }

bool overlapsCircle(b2Fixture* f, const b2CircleShape& circle) {
  // The circle's centre is already in world units, so its own transform does nothing.
  b2Transform identity;
  identity.SetIdentity();
  const b2Shape* s = f->GetShape();
  for (int32 i = 0; i < s->GetChildCount(); ++i)
    if (b2TestOverlap(&circle, 0, s, i, identity, f->GetBody()->GetTransform())) return true;
  return false;
}

// Box2D reports hits in no particular order; the value returned steers the rest of the cast. After
// a hit at 0.8 the ray is cut there, one at 0.3 then replaces it, and one at 0.5 is no longer
// reported.
struct ClosestRay : b2RayCastCallback {
  Filter filter;
  b2Fixture* fixture = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;
  explicit ClosestRay(Filter f) : filter(f) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
    if (!filter.Accepts(f)) return -1;  // go on as if it weren't there
    fixture = f;
    point = p;
    normal = n;
    fraction = frac;
    return frac;  // only nearer hits from now on
  }
};

}  // namespace

unsigned Physics2D::DefaultLayers() {
  int ignore = layers::NameToLayer("IgnoreRaycast");
  // If the layer were number 2, the mask would be all bits but 4. Without such a layer, nothing is
  // left out.
  return ignore >= 0 && ignore < 32 ? ~(1u << ignore) : kAllLayers;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask, QueryTriggers triggers) {
  RaycastHit2D hit;
  float len = direction.Length();
  // Written as negated comparisons so that NaN fails them too. An infinite distance passes and is
  // capped below.
  if (!(len > 1e-9f) || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
  Vec2 dir = direction / len;
  if (!std::isfinite(distance) || distance > kMaxDistance) distance = kMaxDistance;
  Filter filter = makeFilter(layerMask, triggers);
  b2Vec2 from(origin.x, origin.y);
  // Box2D's ray cast doesn't see a shape the ray starts in; a ground check from inside the
  // ground must still find it.
  queryBox(from, from, [&](b2Fixture* f) {
    if (!filter.Accepts(f) || !containsPoint(f, from)) return true;
    hit.collider = colliderOf(f);
    return false;
  });
  if (hit.collider) {
    hit.point = origin;
    // Inside a shape there is no surface to take a normal from, so it points back along the ray.
    hit.normal = -dir;
    hit.distance = 0;
    return hit;
  }
  // Box2D can't cast a ray of zero length; such a query can only find a shape it starts in.
  if (distance <= 0) return hit;
  ClosestRay ray(filter);
  b2Vec2 to(origin.x + dir.x * distance, origin.y + dir.y * distance);
  PhysicsWorld::Get().box2d().RayCast(&ray, from, to);
  if (!ray.fixture) return hit;
  hit.collider = colliderOf(ray.fixture);
  hit.point = {ray.point.x, ray.point.y};
  hit.normal = {ray.normal.x, ray.normal.y};
  // The fraction is of the whole segment: 0.25 of a distance of 8 is 2.
  hit.distance = ray.fraction * distance;
  return hit;
}

// Casts parallel rays of equal length, hits[i] answering origins[i]. The broad phase is searched
// once, for a box around all the rays, and each ray then tests only what was found there.
void Physics2D::Raycasts(const Vec2* origins, RaycastHit2D* hits, int count, Vec2 direction, float distance, unsigned layerMask,
                         QueryTriggers triggers) {
  // Cleared before any return, so refused input and origins that aren't finite leave an empty hit,
  // not an old one.
  for (int i = 0; i < count; ++i) hits[i] = {};
  float len = direction.Length();
  if (count <= 0 || !(len > 1e-9f) || !(distance >= 0)) return;
  Vec2 dir = direction / len;
  if (!std::isfinite(distance) || distance > kMaxDistance) distance = kMaxDistance;
  Filter filter = makeFilter(layerMask, triggers);
  b2AABB swept;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    Vec2 o = origins[i];
    if (!std::isfinite(o.x) || !std::isfinite(o.y)) continue;
    b2Vec2 a(o.x, o.y), b(o.x + dir.x * distance, o.y + dir.y * distance);
    b2AABB ray{b2Min(a, b), b2Max(a, b)};
    // The box has no value until the first finite origin supplies one.
    if (any) swept.Combine(ray);
    else swept = ray;
    any = true;
  }
  if (!any) return;
  // The fixtures in the swept box (Box2D names one once for each of its children), then
  // their children there. (Main thread; kept to spare allocations.)
  static std::vector<b2Fixture*> near;
  struct Part {
    b2Fixture* fixture;
    int32 child;
    b2AABB box;
  };
  static std::vector<Part> parts;
  near.clear();
  parts.clear();
  queryBox(swept.lowerBound, swept.upperBound, [&](b2Fixture* f) {
    if (filter.Accepts(f)) near.push_back(f);
    return true;
  });
  // Sorting by address puts repeats side by side for std::unique. It also means that, for a ray
  // starting inside several shapes, the one reported is arbitrary.
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  // Narrows further to single children, so a long terrain chain contributes only its segments near
  // the rays.
  for (b2Fixture* f : near)
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
      if (b2TestOverlap(f->GetAABB(child), swept)) parts.push_back({f, child, f->GetAABB(child)});
  for (int i = 0; i < count; ++i) {
    Vec2 o = origins[i];
    if (!std::isfinite(o.x) || !std::isfinite(o.y)) continue;
    RaycastHit2D& hit = hits[i];
    b2Vec2 from(o.x, o.y);
    for (b2Fixture* f : near) {
      // Same rule as in Raycast: a shape around the start wins over anything further along.
      if (!containsPoint(f, from)) continue;
      hit = {colliderOf(f), o, -dir, 0};
      break;
    }
    if (hit.collider || distance <= 0) continue;
    // As Box2D's world ray cast finds it: the nearest hit, its point between the ends.
    b2RayCastInput input{from, b2Vec2(o.x + dir.x * distance, o.y + dir.y * distance), 1.0f};
    b2AABB ray{b2Min(input.p1, input.p2), b2Max(input.p1, input.p2)};
    b2Fixture* nearest = nullptr;
    b2Vec2 normal;
    for (const Part& p : parts) {
      b2RayCastOutput out;
      if (!b2TestOverlap(p.box, ray) || !p.fixture->RayCast(&out, input, p.child)) continue;
      nearest = p.fixture;
      normal = out.normal;
      // Shortens the ray to this hit, so later parts succeed only if they are no farther: after
      // 0.6, one at 0.9 fails and one at 0.2 takes over.
      input.maxFraction = out.fraction;
    }
    if (!nearest) continue;
    float fraction = input.maxFraction;
    // From (0, 0) to (10, 0), fraction 0.2 gives the point (2, 0) and a distance of 2.
    b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    hit = {colliderOf(nearest), {point.x, point.y}, {normal.x, normal.y}, fraction * distance};
  }
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, unsigned layerMask, QueryTriggers triggers) {
  // Rejects NaN as well as negative values; a radius of 0 is allowed.
  if (!(radius >= 0)) return nullptr;
  Filter filter = makeFilter(layerMask, triggers);
  b2CircleShape circle;
  circle.m_p.Set(centre.x, centre.y);
  circle.m_radius = radius;
  Collider2D* found = nullptr;
  queryBox(b2Vec2(centre.x - radius, centre.y - radius), b2Vec2(centre.x + radius, centre.y + radius), [&](b2Fixture* f) {
    if (!filter.Accepts(f) || !overlapsCircle(f, circle)) return true;
    found = colliderOf(f);
    // Stops at the first overlap, in the broad phase's order, which need not be the nearest.
    return false;
  });
  return found;
}

int Physics2D::OverlapCircleAll(Vec2 centre, float radius, std::vector<Collider2D*>& out, unsigned layerMask,
                                QueryTriggers triggers) {
  out.clear();
  if (!(radius >= 0)) return 0;
  Filter filter = makeFilter(layerMask, triggers);
  b2CircleShape circle;
  circle.m_p.Set(centre.x, centre.y);
  circle.m_radius = radius;
  queryBox(b2Vec2(centre.x - radius, centre.y - radius), b2Vec2(centre.x + radius, centre.y + radius), [&](b2Fixture* f) {
    if (!filter.Accepts(f) || !overlapsCircle(f, circle)) return true;
    Collider2D* c = colliderOf(f);
    // A collider with several fixtures in the circle is listed once. The search is linear in the
    // colliders found so far.
    for (Collider2D* seen : out)
      if (seen == c) return true;
    out.push_back(c);
    return true;
  });
  return static_cast<int>(out.size());
}

int Physics2D::OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& out, QueryTriggers triggers) {
  out.clear();
  // Must run before collider.fixtures() is read: making pending shapes can replace that very list.
  // The mask lets all layers through because the layer matrix decides below.
  Filter filter = makeFilter(kAllLayers, triggers);
  const PhysicsWorld& world = PhysicsWorld::Get();
  for (b2Fixture* own : collider.fixtures()) {
    const b2Shape* shape = own->GetShape();
    const b2Transform& at = own->GetBody()->GetTransform();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      const b2AABB& box = own->GetAABB(child);
      queryBox(box.lowerBound, box.upperBound, [&](b2Fixture* f) {
        Collider2D* c = colliderOf(f);
        // Skips the collider's own fixtures and pairs whose layers don't collide, which could
        // never touch in the simulation either.
        if (c == &collider || !filter.Accepts(f) || !world.LayersCollide(collider.layer(), c->layer())) return true;
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        const b2Shape* other = f->GetShape();
        for (int32 i = 0; i < other->GetChildCount(); ++i) {
          if (!b2TestOverlap(shape, child, other, i, at, f->GetBody()->GetTransform())) continue;
          out.push_back(c);
          // One touching child is enough; going on would add the same collider again.
          break;
        }
        return true;
      });
    }
  }
  return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask, QueryTriggers triggers) {
  Filter filter = makeFilter(layerMask, triggers);
  b2Vec2 p(point.x, point.y);
  Collider2D* found = nullptr;
  // A box of no size: it finds the fixtures whose boxes hold the point.
  queryBox(p, p, [&](b2Fixture* f) {
    if (!filter.Accepts(f) || !containsPoint(f, p)) return true;
    found = colliderOf(f);
    return false;
  });
  return found;
}

Collider2D* Physics2D::ColliderAtPoint(Vec2 worldPoint, unsigned layerMask) {
  // Triggers are always included here, whatever the world's setting.
  Filter filter = makeFilter(layerMask, QueryTriggers::Collide);
  b2Vec2 p(worldPoint.x, worldPoint.y);
  Collider2D* best = nullptr;
  float bestZ = 0;
  queryBox(p, p, [&](b2Fixture* f) {
    if (!filter.Accepts(f) || !containsPoint(f, p)) return true;
    Collider2D* c = colliderOf(f);
    float z = c->transform().position().z;
    // The smallest z wins: of two colliders at z 5 and -1, the second is returned. On equal z the
    // one visited first stays. All candidates must be seen, so the visitor never stops early.
    if (!best || z < bestZ) best = c, bestZ = z;
    return true;
  });
  return best;
}

}  // namespace eng
