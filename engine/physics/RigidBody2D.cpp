/*
 * Keeps a 2D body's settings and motion in plain fields and mirrors them into a Box2D body while
 * there is one. Enabling queues the component, EnsureBody makes the Box2D body and hands it the
 * kept values, and disabling reads the velocities back before destroying it. Setters store their
 * value first and pass it on when a body is there. The mass depends on the attached colliders, so
 * attaching or detaching one sets massStale_, and impulses given before UpdateMass clears it wait
 * in pendingImpulse_.
 */
#include "engine/physics/RigidBody2D.hpp"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

namespace {
b2Vec2 toB2(Vec2 v) { return b2Vec2(v.x, v.y); }
constexpr float kRadToDeg = 1.0f / kDegToRad;
}  // namespace

void RigidBody2D::OnEnabled() {
  PhysicsWorld::Get().Queue(*this);
  QueueColliders();
}

void RigidBody2D::OnDisabled() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Unqueue(*this);
  if (body_) {
    // Read while the body lives: afterwards velocity() would only return the old field.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    DetachAll();
    body_.Destroy();
    w.RemoveRigidbody(*this);
  }
  QueueColliders();
}

void RigidBody2D::OnDestroyed() { QueueColliders(); }  // also when destroyed while switched off

void RigidBody2D::QueueColliders() {
  // The colliders below now belong elsewhere: to this body, to one further up, or to none.
  std::vector<Collider2D*> below;
  object().GetComponentsInChildren(below);
  for (Collider2D* c : below)
    if (c->isActiveAndEnabled()) PhysicsWorld::Get().Queue(*c);
}

void RigidBody2D::DetachAll() {
  std::vector<Collider2D*> attached = std::move(colliders_);
  colliders_.clear();
  for (Collider2D* c : attached) {
    c->RemoveShapes();
    c->rigidbody_ = nullptr;
    PhysicsWorld::Get().Unlist(*c);
  }
}

void RigidBody2D::Attached(Collider2D* c) {
  // A collider listed twice would have its area counted twice in UpdateMass.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  massStale_ = true;
}

void RigidBody2D::Detached(Collider2D* c) {
  std::erase(colliders_, c);
  massStale_ = true;
}

void RigidBody2D::EnsureBody() {
  if (body_) return;
  body_.Create(object(), bodyType_, reinterpret_cast<uintptr_t>(this));
  PhysicsWorld::Get().AddRigidbody(*this);
  ApplySettings();
  b2Body* b = body_.body();
  b->SetLinearVelocity(toB2(velocity_));
  b->SetAngularVelocity(angularVelocity_ * kDegToRad);
  massStale_ = true;
}

void RigidBody2D::ApplySettings() {
  b2Body* b = body_.body();
  if (!b) return;
  // Set from code as well as from files: past these the step's sums reach infinity.
  auto within = [](float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; };
  // Only Box2D gets the clamped values, the fields keep what was set: a gravity scale of 500 reads
  // back as 500 but acts as 100, and infinity or NaN acts as 1.
  b->SetGravityScale(within(gravityScale_, -100, 100, 1));
  b->SetFixedRotation(fixedRotation_);
  b->SetLinearDamping(within(linearDamping_, 0, 1000, 0));
  b->SetAngularDamping(within(angularDamping_, 0, 1000, 0.05f));
  b->SetBullet(continuousCollision_);
  body_.setWritesRotation(!fixedRotation_);
}

void RigidBody2D::UpdateMass() {
  massStale_ = false;
  b2Body* b = body_.body();
  if (!b) return;
  area_ = 0;
  for (Collider2D* c : colliders_) area_ += c->area_;
  if (bodyType_ != BodyType::Dynamic) return;
  b->ResetMassData();
  if (!useAutoMass_) {
    // Keep the shapes' centre and spread, scaled to the wanted mass.
    b2MassData md;
    b->GetMassData(&md);
    // Within what the inertia sums can hold; NaN and infinity fall back to 1.
    float m = std::isfinite(mass_) ? std::clamp(mass_, 1e-4f, 1e9f) : 1.0f;
    // Box2D gives the inertia about the body's origin, so the part due to the centre's distance is
    // taken off, the rest scaled, and that part added back for the new mass. With mass 2, I 10 and
    // the centre 1 away, 8 is about the centre; for a wanted mass of 4 that becomes 16 + 4 = 20.
    float c2 = b2Dot(md.center, md.center);
    float aboutCentre = md.I - md.mass * c2;
    float ratio = md.mass > 0 ? m / md.mass : 0;
    md.I = (aboutCentre > 0 ? aboutCentre * ratio : 0) + m * c2;
    md.mass = m;
    b->SetMassData(&md);
  }
  // Comes after the mass is settled, since the velocity gained is impulse over mass: 6 gives 3 at
  // mass 2.
  if (pendingImpulse_ != Vec2{}) {
    b->ApplyLinearImpulseToCenter(toB2(pendingImpulse_), true);
    pendingImpulse_ = {};
  }
}

void RigidBody2D::BeforeStep() {
  if (pendingForce_ == Vec2{}) return;
  if (bodyType_ == BodyType::Dynamic) body_.body()->ApplyForceToCenter(toB2(pendingForce_), true);
  // Cleared for other body types too, so an old force does not act after a change to dynamic.
  pendingForce_ = {};
}

void RigidBody2D::setBodyType(BodyType type) {
  bodyType_ = type;
  if (body_) {
    body_.SetType(type);
    massStale_ = true;
    PhysicsWorld::Get().Flush();
    UpdateMass();
  }
}

float RigidBody2D::mass() const {
  if (useAutoMass_ && body_) return body_.body()->GetMass();
  // The value as set, not the clamped one UpdateMass hands to Box2D.
  return mass_;
}

void RigidBody2D::setMass(float mass) {
  mass_ = mass;
  if (body_) UpdateMass();
}

void RigidBody2D::setUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (body_) UpdateMass();
}

void RigidBody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  ApplySettings();
}

void RigidBody2D::setFixedRotation(bool on) {
  fixedRotation_ = on;
  ApplySettings();
  // Box2D recomputes the mass from the shapes when this flag changes, so a chosen mass has to be
  // put back.
  if (body_) UpdateMass();
}

void RigidBody2D::setLinearDamping(float d) {
  linearDamping_ = d;
  ApplySettings();
}

void RigidBody2D::setAngularDamping(float d) {
  angularDamping_ = d;
  ApplySettings();
}

void RigidBody2D::setContinuousCollision(bool on) {
  continuousCollision_ = on;
  ApplySettings();
}

Vec2 RigidBody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_.body()->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_.body()->SetLinearVelocity(toB2(v));
}

float RigidBody2D::angularVelocity() const { return body_ ? body_.body()->GetAngularVelocity() * kRadToDeg : angularVelocity_; }

void RigidBody2D::setAngularVelocity(float degPerSecond) {
  angularVelocity_ = degPerSecond;
  if (body_) body_.body()->SetAngularVelocity(degPerSecond * kDegToRad);
}

void RigidBody2D::AddForce(Vec2 force, ForceMode mode) {
  if (mode == ForceMode::Force) {
    pendingForce_ += force;
    return;
  }
  // With a stale mass the impulse could give the wrong change of speed, so it waits for
  // UpdateMass.
  if (body_ && !massStale_) {
    if (bodyType_ == BodyType::Dynamic) body_.body()->ApplyLinearImpulseToCenter(toB2(force), true);
    return;
  }
  pendingImpulse_ += force;
}

Vec2 RigidBody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_.body()->GetPosition();
  return {p.x, p.y};
}

}  // namespace eng
