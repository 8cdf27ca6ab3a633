/*
 * Searches the scene afresh on each call and keeps no state, so its answers follow fires that go
 * out, wheels that turn and stones that move.
 */
#include "MechanismSense.hpp"

#include <vector>

#include "Sight.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "objects/items/FireObject.hpp"
#include "objects/items/GearMacObject.hpp"

namespace mechanism_sense {

namespace {

template <class T>
std::vector<T*> all() {
  std::vector<T*> out;
  for (eng::SceneObject* root : eng::World::Get().roots()) root->GetComponentsInChildren(out);
  return out;
}

// Offsets are measured from the cat, positive to the right and upwards, and the bounds themselves
// are excluded.
bool justAhead(eng::Vec2 cat, eng::Vec2 q, float near, float far, float below, float above) {
  float dx = q.x - cat.x, dy = q.y - cat.y;
  return dx > near && dx < far && dy > below && dy < above;
}

}  // namespace

bool HazardAhead(eng::Vec2 cat, const Sight& sight) {
  for (const FireObject* fire : all<FireObject>())
    if (eng::Vec2 q = fire->transform().position().xy();
        fire->isBurning() && sight.Sees(q) && justAhead(cat, q, 0.3f, 1.3f, -1.0f, 1.0f))
      return true;
  for (const GearMacObject* gear : all<GearMacObject>()) {
    // The distance is taken to the wheel the gear points at, not to the gear's own object; a gear
    // without one is skipped.
    const eng::SceneObject* wheel = gear->Target.get();
    if (!wheel) continue;
    eng::Vec2 q = wheel->transform().position().xy();
    if (sight.Sees(q) && justAhead(cat, q, 0.2f, 1.7f, -0.3f, 1.5f)) return true;
  }
  return false;
}

bool PushableAhead(eng::Vec2 cat, float lookAhead) {
  // Layers, height and direction match the lower ray of LevelPilot::WallAhead, so both judge the
  // same obstacle.
  unsigned solid = eng::layers::Mask({"Ground", "Obstacle", "Collision", "Water"});
  eng::RaycastHit2D hit = eng::Physics2D::Raycast({cat.x, cat.y + 0.25f}, {1, 0}, lookAhead, solid);
  // No hit, no body or a body that is not dynamic all count as not pushable.
  const eng::RigidBody2D* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  return body && body->bodyType() == eng::BodyType::Dynamic;
}

}  // namespace mechanism_sense
