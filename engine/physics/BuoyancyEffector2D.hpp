#pragma once
// Makes dynamic bodies float in the trigger colliders of its object. The fluid's surface is
// the top of the trigger's box (plus surfaceLevel); below it each solid shape of a body is
// pushed up by density * submerged area * gravity (times the body's gravity scale, so a body
// floats when its own mass per area is below `density`), and slowed by linear and angular drag
// in proportion to how much of it is under water. `density` may change at any time.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/ContactTracker.hpp"

namespace eng {

class BuoyancyEffector2D : public Component {
 public:
  float density = 1;     // mass per unit area of the fluid
  float linearDrag = 1;  // per second, at full depth
  float angularDrag = 1;
  float surfaceLevel = 0;  // offset of the surface from the top of the trigger's box

  // Enabled, it is in the physics world's list of effectors; disabled, bodies stop floating.
  void OnEnabled() override;
  void OnDisabled() override;

  // Before a step: forces on the bodies overlapping its triggers.
  void Apply(const std::vector<ContactTracker::Pair>& pairs);

 private:
  friend class PhysicsWorld;
  int listSlot_ = -1;  // in the world's list of effectors
};

}  // namespace eng
