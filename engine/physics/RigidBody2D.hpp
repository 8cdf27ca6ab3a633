#pragma once
// A 2D rigid body: the simulated part of an object. Colliders on its object and on child
// objects without a body of their own are its shapes.
//
// Forces in ForceMode::Force are continuous: they add up and act over the next physics step
// (a force F for one step changes the velocity by F * 0.02 / mass), then they are gone.
// Impulses change the velocity at once.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/ForceMode.hpp"
#include "engine/physics/PhysicsBody.hpp"

class b2Body;

namespace eng {

class Collider2D;

class RigidBody2D : public Component {
 public:
  // Settings may be changed at any time, also before the body exists: each applies at once to
  // a live Box2D body and is kept for the one made later.
  BodyType bodyType() const { return bodyType_; }
  void setBodyType(BodyType type);
  // The body's mass; with useAutoMass the shapes' areas times their densities decide.
  float mass() const;
  void setMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool on);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool on);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float d);
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float d);
  // Swept collision tests against other bodies, for fast projectiles.
  bool continuousCollision() const { return continuousCollision_; }
  void setContinuousCollision(bool on);

  // World units per second; kept while switched off and given to the body made on the next step.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void setAngularVelocity(float degPerSecond);
  // Forces act on the next step; an impulse given before the body exists waits for it. Only a
  // dynamic body is moved by them.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  // The body's world position (its object's, between steps).
  Vec2 position() const;

  // Engine side: the Box2D body (none while disabled or before the next step) and the
  // area of its solid shapes.
  b2Body* box2dBody() const { return body_.body(); }
  float solidArea() const { return area_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend struct PhysicsTypes;

  void EnsureBody();
  void ApplySettings();
  void UpdateMass();
  void DetachAll();
  void QueueColliders();
  void BeforeStep();  // pending forces
  void Attached(Collider2D* c);
  void Detached(Collider2D* c);

  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1;
  bool fixedRotation_ = false;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool continuousCollision_ = false;

  PhysicsBody body_;
  std::vector<Collider2D*> colliders_;  // attached, with shapes
  Vec2 velocity_;                       // kept while there is no Box2D body
  float angularVelocity_ = 0;
  Vec2 pendingForce_;
  Vec2 pendingImpulse_;  // impulses given before the body existed
  float area_ = 0;       // of the solid shapes
  bool queued_ = false;
  bool massStale_ = false;
  int listSlot_ = -1;  // places in the world's lists of bodies and of bodies to make
  int queueSlot_ = -1;
};

}  // namespace eng
