#pragma once
// Base of the 2D colliders. A collider belongs to the nearest RigidBody2D on its object or
// up the hierarchy (a compound body), and is out of the simulation while that body is
// switched off; without any it is a static collider with a body of its own that follows its
// transform. Its physics layer is its object's layer.
//
// Shapes are made lazily, before the next physics step or query, so fields set right after
// AddComponent are used. Setters apply at once; while disabled it has no shapes at all.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsBody.hpp"

class b2Fixture;
class b2Body;

namespace eng {

class RigidBody2D;
class ShapeBuffer;

class Collider2D : public Component {
 public:
  // A trigger reports overlaps (OnTrigger*) and stops nothing; a solid one collides.
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  float density() const { return density_; }  // used when the body's mass comes from its shapes
  void setDensity(float d);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);

  // The body its shapes are on; null for a static collider and before its shapes are made.
  RigidBody2D* attachedRigidbody() const { return rigidbody_; }
  int layer() const { return layer_; }
  bool hasShapes() const { return !fixtures_.empty(); }
  // World-space bounding box of the shapes; all zero without shapes.
  Rect bounds() const;
  // Whether the world point lies inside one of its shapes (pending shapes are made first);
  // false while it has none.
  bool OverlapPoint(Vec2 worldPoint) const;

  // Engine side: its Box2D fixtures and the area of its solid shapes.
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  float solidArea() const { return area_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  // Appends the collider's shapes; `frame` maps the object's local space (offset included
  // by the caller where it applies) into its body's space. False when nothing usable.
  virtual bool BuildShapes(const Affine2& frame, ShapeBuffer& out) const = 0;
  // Field changes that alter the shapes.
  void ShapeChanged();

  Vec2 offset_;

 private:
  friend class PhysicsWorld;
  friend class RigidBody2D;
  friend struct PhysicsTypes;

  void Attach();        // (re)makes the shapes on the right body
  void RemoveShapes();  // destroys its fixtures; contact ends are recorded
  void BuildFixtures(b2Body* body, bool reportFailure);
  bool UpdateInPlace();  // same kinds of shapes: replace them without new contacts
  Affine2 CurrentFrame() const;
  void SyncBeforeStep();  // follows layer changes and shapes moved on their body
  b2Body* body() const;

  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

  std::vector<b2Fixture*> fixtures_;
  RigidBody2D* rigidbody_ = nullptr;
  PhysicsBody ownBody_;  // when no rigid body takes it
  Affine2 frame_;        // the frame its shapes were made in
  int layer_ = 0;
  float area_ = 0;            // of its solid shapes, for buoyancy
  bool queued_ = false;       // waiting in the world's list of colliders to (re)make
  bool shapesStale_ = false;  // a field changed since the shapes were made
  bool listed_ = false;       // in the world's list of colliders with shapes
  int listSlot_ = -1;         // places in those two lists
  int queueSlot_ = -1;
};

}  // namespace eng
