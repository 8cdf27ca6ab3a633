#pragma once
// A minimal 3D body for the keyboard controller: velocity, gravity, and collision of its
// object's boxes (BoxCollider3D) against the static boxes of the level. No rotation.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ForceMode.hpp"

namespace eng {

class BoxCollider3D;

class RigidBody3D : public Component {
 public:
  // Setters apply from the next 3D step on; the body moves only while enabled.
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v) { velocity_ = v; }
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on) { useGravity_ = on; }
  // Moved by its velocity only, never stopped by boxes (others still stop at its boxes).
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on) { isKinematic_ = on; }
  float mass() const { return mass_; }
  void setMass(float m) { mass_ = m; }
  // Force: over the next step, divided by the mass; Impulse: the velocity changes at once.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld3D;
  friend struct PhysicsTypes;
  struct Touch {
    BoxCollider3D* mine = nullptr;  // identities; the refs say whether they still live
    BoxCollider3D* other = nullptr;
    Ref<BoxCollider3D> mineRef, otherRef;
    Vec3 normal;
  };

  Vec3 velocity_;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float mass_ = 1;
  Vec3 pendingForce_;
  std::vector<Touch> touching_;
};

}  // namespace eng
