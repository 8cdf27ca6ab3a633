#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/BuoyancyEffector2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/RigidBody2D.hpp"

namespace eng {

namespace {

template <class T>
void eraseOne(std::vector<T*>& v, const T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* w = new PhysicsWorld();  // lives to the end of the process, like the World
  return *w;
}

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {
  world_.SetContactListener(&contacts_);
  world_.SetContactFilter(&matrix_);
  // Levels hold few bodies; never sleeping spares every "wake it when its ground moves" case.
  world_.SetAllowSleeping(false);
  bodies_.reserve(256);
  colliders_.reserve(256);
}

void PhysicsWorld::Configure(const PhysicsSettings& settings) {
  settings_ = settings;
  world_.SetGravity(b2Vec2(settings.gravity.x, settings.gravity.y));
  matrix_.Reset();
  for (auto [a, b] : settings.ignoredPairs) {
    for (int i = 0; i < LayerMatrix::kLayers; ++i) {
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

void PhysicsWorld::Refilter() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::Queue(Collider2D& c) {
  if (c.queued_) return;
  c.queued_ = true;
  queuedColliders_.push_back(&c);
}

void PhysicsWorld::Unqueue(Collider2D& c) {
  if (!c.queued_) return;
  c.queued_ = false;
  eraseOne(queuedColliders_, &c);
}

void PhysicsWorld::Queue(RigidBody2D& rb) {
  if (rb.queued_) return;
  rb.queued_ = true;
  queuedBodies_.push_back(&rb);
}

void PhysicsWorld::Unqueue(RigidBody2D& rb) {
  if (!rb.queued_) return;
  rb.queued_ = false;
  eraseOne(queuedBodies_, &rb);
}

void PhysicsWorld::List(Collider2D& c) {
  if (c.listed_) return;
  c.listed_ = true;
  colliders_.push_back(&c);
}

void PhysicsWorld::Unlist(Collider2D& c) {
  if (!c.listed_) return;
  c.listed_ = false;
  eraseOne(colliders_, &c);
}

void PhysicsWorld::AddRigidbody(RigidBody2D& rb) { rigidbodies_.push_back(&rb); }
void PhysicsWorld::RemoveRigidbody(RigidBody2D& rb) { eraseOne(rigidbodies_, &rb); }
void PhysicsWorld::AddBody(PhysicsBody* b) { bodies_.push_back(b); }
void PhysicsWorld::RemoveBody(PhysicsBody* b) { eraseOne(bodies_, b); }
void PhysicsWorld::AddEffector(BuoyancyEffector2D& e) { effectors_.push_back(&e); }
void PhysicsWorld::RemoveEffector(BuoyancyEffector2D& e) { eraseOne(effectors_, &e); }

void PhysicsWorld::UpdateMasses() {
  for (RigidBody2D* rb : rigidbodies_)
    if (rb->massStale_) rb->UpdateMass();
}

void PhysicsWorld::Flush() {
  if (queuedBodies_.empty() && queuedColliders_.empty()) return;
  // Attaching runs no game code, so these lists only shrink by our own hand here.
  for (RigidBody2D* rb : queuedBodies_) {
    rb->queued_ = false;
    if (rb->isActiveAndEnabled()) rb->EnsureBody();
  }
  queuedBodies_.clear();
  for (Collider2D* c : queuedColliders_) {
    c->queued_ = false;
    if (c->isActiveAndEnabled()) c->Attach();
  }
  queuedColliders_.clear();
  UpdateMasses();
}

void PhysicsWorld::Step(float dt) {
  Flush();
  for (Collider2D* c : colliders_) c->SyncBeforeStep();
  UpdateMasses();
  for (PhysicsBody* b : bodies_) b->FollowTransform(dt);
  for (RigidBody2D* rb : rigidbodies_) rb->BeforeStep();
  for (BuoyancyEffector2D* e : effectors_) e->Apply(contacts_.pairs());
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  for (PhysicsBody* b : bodies_) b->AfterStep();
  contacts_.Deliver();
}

}  // namespace eng
