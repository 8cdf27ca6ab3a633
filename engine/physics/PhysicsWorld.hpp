#pragma once
// The 2D physics world: one Box2D world stepped at the fixed physics step. Each step:
// pending bodies and shapes are made, bodies follow transforms that game code moved,
// continuous forces and effectors act, Box2D steps, moving bodies write their transforms,
// and the contacts of the step are delivered to the components of both objects.
#include <box2d/b2_world.h>

#include <vector>

#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/LayerMatrix.hpp"
#include "engine/physics/PhysicsSettings.hpp"
#include "engine/physics/PointerList.hpp"
#include "engine/physics/ShapeBuffer.hpp"
#include "engine/time/Time.hpp"

namespace eng {

class BuoyancyEffector2D;
class Collider2D;
class PhysicsBody;
class RigidBody2D;

class PhysicsWorld {
 public:
  // The one 2D world; lives to the end of the process.
  static PhysicsWorld& Get();

  // Takes the project's settings: gravity and the layer matrix (existing shapes are refiltered).
  void Configure(const PhysicsSettings& settings);
  const PhysicsSettings& settings() const { return settings_; }
  Vec2 gravity() const { return settings_.gravity; }
  // World units per second squared; applies from the next step.
  void setGravity(Vec2 g);
  bool LayersCollide(int a, int b) const { return matrix_.Collides(a, b); }
  // Both ways; existing contacts of the pair follow at the next step. Layers outside 0..31 are ignored.
  void SetLayersCollide(int a, int b, bool collide);
  bool debugDraw() const { return settings_.debugDraw; }
  void setDebugDraw(bool on) { settings_.debugDraw = on; }

  // One step with contact delivery; called by physics::Step, never from a contact handler.
  void Step(float dt = Time::kPhysicsStep);
  // Makes pending bodies and shapes now; queries call it so they see this frame's colliders.
  void Flush();

  // --- used by the physics components
  // For the physics components only: the Queue/List/Add calls keep the world's lists of what is
  // live; none takes ownership, each pair's removal is safe for one never added.
  b2World& box2d() { return world_; }
  ContactTracker& contacts() { return contacts_; }
  ShapeBuffer& scratch() { return scratch_; }
  // With nulls in the places of removed ones.
  const std::vector<Collider2D*>& colliders() { return colliders_.items(); }
  void Queue(Collider2D& c);
  void Unqueue(Collider2D& c);
  void Queue(RigidBody2D& rb);
  void Unqueue(RigidBody2D& rb);
  void List(Collider2D& c);
  void Unlist(Collider2D& c);
  void AddRigidbody(RigidBody2D& rb);
  void RemoveRigidbody(RigidBody2D& rb);
  void AddBody(PhysicsBody* b);
  void RemoveBody(PhysicsBody* b);
  void AddEffector(BuoyancyEffector2D& e);
  void RemoveEffector(BuoyancyEffector2D& e);

 private:
  friend class Engine;  // one per engine
  PhysicsWorld();
  void UpdateMasses();
  void Refilter();

  b2World world_;
  PhysicsSettings settings_;
  LayerMatrix matrix_;
  ContactTracker contacts_;
  ShapeBuffer scratch_;
  // Where each list keeps an entry's place in it: in the entry.
  static int& BodySlot(PhysicsBody& b);
  static int& RigidbodySlot(RigidBody2D& rb);
  static int& QueuedBodySlot(RigidBody2D& rb);
  static int& ColliderSlot(Collider2D& c);
  static int& QueuedColliderSlot(Collider2D& c);
  static int& EffectorSlot(BuoyancyEffector2D& e);
  PointerList<PhysicsBody, &PhysicsWorld::BodySlot> bodies_;
  PointerList<RigidBody2D, &PhysicsWorld::RigidbodySlot> rigidbodies_;
  PointerList<Collider2D, &PhysicsWorld::ColliderSlot> colliders_;  // with shapes on a body
  PointerList<Collider2D, &PhysicsWorld::QueuedColliderSlot> queuedColliders_;
  PointerList<RigidBody2D, &PhysicsWorld::QueuedBodySlot> queuedBodies_;
  PointerList<BuoyancyEffector2D, &PhysicsWorld::EffectorSlot> effectors_;
};

}  // namespace eng
