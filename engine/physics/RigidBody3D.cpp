/*
 * Gathers forces, applies impulses to the velocity and keeps the body in the 3D world while
 * enabled.
 */
#include "engine/physics/RigidBody3D.hpp"

#include "engine/physics/PhysicsWorld3D.hpp"

namespace eng {

void RigidBody3D::AddForce(Vec3 force, ForceMode mode) {
  if (mode == ForceMode::Force) {
    pendingForce_ += force;
  } else {
    // The floor keeps a zero or negative mass from dividing by zero or reversing the impulse.
    float m = mass_ > 1e-4f ? mass_ : 1e-4f;
    velocity_ += force * (1.0f / m);
  }
}

void RigidBody3D::OnEnabled() { PhysicsWorld3D::Get().Add(*this); }

void RigidBody3D::OnDisabled() {
  PhysicsWorld3D::Get().Remove(*this);
  touching_.clear();
}

}  // namespace eng
