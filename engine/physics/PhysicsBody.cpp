/*
 * Ties a Box2D body to an object's transform, in both directions. Before a step `FollowTransform`
 * carries outside changes of the transform into the body; after it `AfterStep` writes the
 * simulated position back. The last synced position and angle tell the two apart, so they are
 * recorded after each write. Bodies that aren't dynamic are swept to their new place with a
 * temporary velocity, which `AfterStep` has to take away again.
 */
#include "engine/physics/PhysicsBody.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

namespace {

constexpr float kMaxSweep = 1.0f;       // world units per step (50 per second)
constexpr float kMaxSweepAngle = 1.0f;  // radians per step

b2BodyType toBox2D(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: break;
  }
  return b2_staticBody;
}

}  // namespace

void PhysicsBody::Create(SceneObject& object, BodyType type, uintptr_t owner) {
  Destroy();
  object_ = &object;
  type_ = type;
  b2BodyDef def;
  def.type = toBox2D(type);
  Vec3 p = object.transform().position();
  def.position.Set(p.x, p.y);
  def.angle = object.transform().rotation() * kDegToRad;
  def.userData.pointer = owner;
  body_ = PhysicsWorld::Get().box2d().CreateBody(&def);
  PhysicsWorld::Get().AddBody(this);
  // Without this the first `FollowTransform` would take the starting position for a move.
  Remember();
}

void PhysicsBody::Destroy() {
  if (!body_) return;
  PhysicsWorld::Get().RemoveBody(this);
  PhysicsWorld::Get().box2d().DestroyBody(body_);
  body_ = nullptr;
  object_ = nullptr;
  // A sweep still open must not carry its saved velocity over to the next body created here.
  swept_ = false;
}

void PhysicsBody::SetType(BodyType type) {
  type_ = type;
  if (body_) body_->SetType(toBox2D(type));
}

void PhysicsBody::Remember() {
  syncedPos_ = object_->transform().position().xy();
  syncedAngle_ = object_->transform().rotation();
}

void PhysicsBody::FollowTransform(float dt) {
  const Transform& t = object_->transform();
  Vec2 pos = t.position().xy();
  float angle = t.rotation();
  if (pos == syncedPos_ && angle == syncedAngle_) return;
  syncedPos_ = pos;
  syncedAngle_ = angle;
  b2Vec2 target(pos.x, pos.y);
  float targetAngle = angle * kDegToRad;
  if (type_ == BodyType::Dynamic) {
    // A dynamic body is placed directly and keeps its velocity, since the solver owns that.
    body_->SetTransform(target, targetAngle);
    return;
  }
  b2Vec2 d = target - body_->GetPosition();
  float da = targetAngle - body_->GetAngle();
  // A longer jump counts as a teleport and pushes nothing on its way; the test of `dt` also guards
  // the divisions below.
  if (d.Length() > kMaxSweep || std::fabs(da) > kMaxSweepAngle || dt <= 0) {
    body_->SetTransform(target, targetAngle);
    return;
  }
  // Static bodies that move become kinematic for good: only those carry what they touch.
  if (body_->GetType() == b2_staticBody) body_->SetType(b2_kinematicBody);
  b2Vec2 v = body_->GetLinearVelocity();
  restoreVelocity_ = {v.x, v.y};
  restoreSpin_ = body_->GetAngularVelocity();
  // Chosen to cover the distance in exactly one step: 0.1 units with dt = 0.02 adds 5 units per
  // second to the body's own velocity.
  body_->SetLinearVelocity(v + (1.0f / dt) * d);
  body_->SetAngularVelocity(restoreSpin_ + da / dt);
  swept_ = true;
}

void PhysicsBody::AfterStep() {
  if (swept_) {
    swept_ = false;
    body_->SetLinearVelocity(b2Vec2(restoreVelocity_.x, restoreVelocity_.y));
    body_->SetAngularVelocity(restoreSpin_);
    // The transform already holds where the sweep went; only a kinematic rigid body's own
    // velocity moves it further.
    if (type_ != BodyType::Kinematic || (restoreVelocity_ == Vec2{} && restoreSpin_ == 0)) return;
  }
  if (type_ == BodyType::Static) return;
  if (type_ == BodyType::Kinematic && body_->GetLinearVelocity().LengthSquared() == 0 && body_->GetAngularVelocity() == 0) return;
  Transform& t = object_->transform();
  b2Vec2 p = body_->GetPosition();
  // Box2D knows no depth, so the object's z is kept.
  t.setPosition({p.x, p.y, t.position().z});
  if (writesRotation_) t.setRotation(body_->GetAngle() / kDegToRad);
  // Keeps the next `FollowTransform` from mistaking this write for an outside move.
  Remember();
}

}  // namespace eng
