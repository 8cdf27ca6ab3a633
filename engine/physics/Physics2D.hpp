#pragma once
// Queries of the 2D world. Layer masks have bit (1 << layer) for each layer, e.g.
// eng::layers::Mask({"Ground", "Water"}). Triggers are left out unless asked for (or unless
// the project's physics settings say "queriesHitTriggers"), so ground checks don't stand on
// trigger areas. Colliders made this frame are seen: queries make pending shapes first.
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

class Collider2D;
class RigidBody2D;
class SceneObject;

enum class QueryTriggers { ProjectDefault, Ignore, Collide };

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;         // of the surface hit; a ray starting inside a collider hits it at
  float distance = 0;  // distance 0 with the normal against the ray
  explicit operator bool() const { return collider != nullptr; }
  SceneObject* object() const;
  RigidBody2D* rigidbody() const;
};

class Physics2D {
 public:
  static constexpr unsigned kAllLayers = ~0u;
  static constexpr float kMaxDistance = 10000;  // what an "endless" ray reaches
  // Every layer except "IgnoreRaycast".
  static unsigned DefaultLayers();

  // The first collider along the ray, or none. `direction` need not be of unit length.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxDistance, unsigned layerMask = DefaultLayers(),
                              QueryTriggers triggers = QueryTriggers::ProjectDefault);
  // Raycast from each of `count` origins, all in one direction and for one distance, into
  // `hits`: the same results for one query of the area the rays sweep instead of one each
  // (the ground under a row of points).
  static void Raycasts(const Vec2* origins, RaycastHit2D* hits, int count, Vec2 direction, float distance,
                       unsigned layerMask = DefaultLayers(), QueryTriggers triggers = QueryTriggers::ProjectDefault);
  // A collider overlapping the circle, or nullptr.
  static Collider2D* OverlapCircle(Vec2 centre, float radius, unsigned layerMask = DefaultLayers(),
                                   QueryTriggers triggers = QueryTriggers::ProjectDefault);
  // Every collider overlapping the circle, into `out` (cleared first); returns the count.
  static int OverlapCircleAll(Vec2 centre, float radius, std::vector<Collider2D*>& out, unsigned layerMask = DefaultLayers(),
                              QueryTriggers triggers = QueryTriggers::ProjectDefault);
  // Every other collider whose shapes overlap `collider`'s and whose layer collides with its
  // layer (the project's layer matrix), into `out` (cleared first); returns the count. Unlike
  // contacts, this sees any two colliders, also two that are neither on a dynamic body.
  static int OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& out,
                             QueryTriggers triggers = QueryTriggers::ProjectDefault);
  // A collider containing the point, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = DefaultLayers(),
                                  QueryTriggers triggers = QueryTriggers::ProjectDefault);
  // What a tap at this world point picks (the camera turns screen into world points):
  // triggers count, and of several colliders the one nearest the viewer (smallest z) wins.
  static Collider2D* ColliderAtPoint(Vec2 worldPoint, unsigned layerMask = DefaultLayers());
};

}  // namespace eng
