/*
 * Computes a world-space box from the object's position and scale, and keeps the collider
 * registered with the 3D physics world while it is enabled.
 */
#include "engine/physics/BoxCollider3D.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/PhysicsWorld3D.hpp"

namespace eng {

Box3 BoxCollider3D::WorldBox(Vec3 position) const {
  Vec2 s = transform().lossyScale();
  Vec3 c{position.x + center_.x * s.x, position.y + center_.y * s.y, position.z + center_.z};
  // fabs keeps min below max on a mirrored object: size 2 at scale -3 gives a half extent of 3.
  Vec3 h{std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z) * 0.5f};
  return {c - h, c + h};
}

Box3 BoxCollider3D::WorldBox() const { return WorldBox(transform().position()); }

void BoxCollider3D::OnEnabled() { PhysicsWorld3D::Get().Add(*this); }
void BoxCollider3D::OnDisabled() { PhysicsWorld3D::Get().Remove(*this); }

}  // namespace eng
