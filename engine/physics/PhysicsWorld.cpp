/*
 * Runs the Box2D world and keeps the lists of live and pending physics components. Components
 * queue themselves; Flush turns the queues into bodies and shapes, and Step walks the lists around
 * the Box2D step. Lists may hold nulls where entries were removed, so each walk tests for them.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/physics/BuoyancyEffector2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/RigidBody2D.hpp"

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Get<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {
  world_.SetContactListener(&contacts_);
  world_.SetContactFilter(&matrix_);
  // Levels hold few bodies; never sleeping spares every "wake it when its ground moves" case.
  world_.SetAllowSleeping(false);
}

// Rebuilds the matrix from its reset state, so pairs ignored by earlier settings or
// SetLayersCollide calls don't linger.
void PhysicsWorld::Configure(const PhysicsSettings& settings) {
  settings_ = settings;
  world_.SetGravity(b2Vec2(settings.gravity.x, settings.gravity.y));
  matrix_.Reset();
  for (auto [a, b] : settings.ignoredPairs) {
    for (int i = 0; i < LayerMatrix::kLayers; ++i) {
      // A negative side matches each layer: (5, -1) clears row 5 against all columns, (-1, -1)
      // clears everything.
      if (a >= 0 && a != i) continue;
      for (int j = 0; j < LayerMatrix::kLayers; ++j)
        if (b < 0 || b == j) matrix_.Set(i, j, false);
    }
  }
  Refilter();
}

void PhysicsWorld::setGravity(Vec2 g) {
  settings_.gravity = g;
  world_.SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  matrix_.Set(a, b, collide);
  Refilter();
}

// Box2D keeps a contact's filter result until the fixture is flagged, so a changed matrix would
// miss pairs already touching.
void PhysicsWorld::Refilter() {
  for (Collider2D* c : colliders_.items())
    if (c)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::Queue(Collider2D& c) {
  if (c.queued_) return;
  c.queued_ = true;
  queuedColliders_.Add(&c);
}

void PhysicsWorld::Unqueue(Collider2D& c) {
  if (!c.queued_) return;
  c.queued_ = false;
  queuedColliders_.Remove(&c);
}

void PhysicsWorld::Queue(RigidBody2D& rb) {
  if (rb.queued_) return;
  rb.queued_ = true;
  queuedBodies_.Add(&rb);
}

void PhysicsWorld::Unqueue(RigidBody2D& rb) {
  if (!rb.queued_) return;
  rb.queued_ = false;
  queuedBodies_.Remove(&rb);
}

void PhysicsWorld::List(Collider2D& c) {
  if (c.listed_) return;
  c.listed_ = true;
  colliders_.Add(&c);
}

void PhysicsWorld::Unlist(Collider2D& c) {
  if (!c.listed_) return;
  c.listed_ = false;
  colliders_.Remove(&c);
}

// Colliders and rigidbodies have two slots, as one can be in its live list and its queue at once.
int& PhysicsWorld::BodySlot(PhysicsBody& b) { return b.listSlot_; }
int& PhysicsWorld::RigidbodySlot(RigidBody2D& rb) { return rb.listSlot_; }
int& PhysicsWorld::QueuedBodySlot(RigidBody2D& rb) { return rb.queueSlot_; }
int& PhysicsWorld::ColliderSlot(Collider2D& c) { return c.listSlot_; }
int& PhysicsWorld::QueuedColliderSlot(Collider2D& c) { return c.queueSlot_; }
int& PhysicsWorld::EffectorSlot(BuoyancyEffector2D& e) { return e.listSlot_; }

void PhysicsWorld::AddRigidbody(RigidBody2D& rb) { rigidbodies_.Add(&rb); }
void PhysicsWorld::RemoveRigidbody(RigidBody2D& rb) { rigidbodies_.Remove(&rb); }
void PhysicsWorld::AddBody(PhysicsBody* b) { bodies_.Add(b); }
void PhysicsWorld::RemoveBody(PhysicsBody* b) { bodies_.Remove(b); }
void PhysicsWorld::AddEffector(BuoyancyEffector2D& e) { effectors_.Add(&e); }
void PhysicsWorld::RemoveEffector(BuoyancyEffector2D& e) { effectors_.Remove(&e); }

void PhysicsWorld::UpdateMasses() {
  for (RigidBody2D* rb : rigidbodies_.items())
    if (rb && rb->massStale_) rb->UpdateMass();
}

// Bodies come before the colliders that attach to them, and masses last, when the shapes are on.
void PhysicsWorld::Flush() {
  if (queuedBodies_.empty() && queuedColliders_.empty()) return;
  // Attaching runs no game code, so these lists only shrink by our own hand here.
  for (RigidBody2D* rb : queuedBodies_.items()) {
    if (!rb) continue;
    // Clearing the list doesn't reset this flag; left set, it would make the next Queue call
    // return early.
    rb->queued_ = false;
    if (rb->isActiveAndEnabled()) rb->EnsureBody();
  }
  queuedBodies_.clear();
  for (Collider2D* c : queuedColliders_.items()) {
    if (!c) continue;
    c->queued_ = false;
    // An inactive collider is dropped from the queue, not kept for later.
    if (c->isActiveAndEnabled()) c->Attach();
  }
  queuedColliders_.clear();
  UpdateMasses();
}

void PhysicsWorld::Step(float dt) {
  Flush();
  // Null: removed during the walk itself.
  for (Collider2D* c : colliders_.items())
    if (c) c->SyncBeforeStep();
  // Needed besides the call in Flush, which returns early when nothing is queued.
  UpdateMasses();
  for (PhysicsBody* b : bodies_.items())
    if (b) b->FollowTransform(dt);
  for (RigidBody2D* rb : rigidbodies_.items())
    if (rb) rb->BeforeStep();
  // Effectors act on the pairs tracked before this step, since Box2D hasn't run yet.
  for (BuoyancyEffector2D* e : effectors_.items())
    if (e) e->Apply(contacts_.pairs());
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  for (PhysicsBody* b : bodies_.items())
    if (b) b->AfterStep();
  // Comes last, so handlers see the poses after the step and run outside the list walks.
  contacts_.Deliver();
}

}  // namespace eng
