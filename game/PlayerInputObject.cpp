/*
 * Moves a player sideways and makes it jump by writing velocities to a 2D or a 3D body, as
 * useRigidbody2D selects. OnFrame reads the axis and the space key and applies jumps, while
 * OnPhysicsStep brings the horizontal speed towards the axis value last read. Each jump applied
 * uses up one of jumpsLeft, and landing on an object with the ground tag refills them. Ground
 * contacts are counted, so that touching several ground objects at once is a single landing.
 */
#include "PlayerInputObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/time/Time.hpp"

URGE_COMPONENT(PlayerInputObject)
    .Field("maxSpeed", &PlayerInputObject::maxSpeed)
    .Field("acceleration", &PlayerInputObject::acceleration)
    .Field("deceleration", &PlayerInputObject::deceleration)
    .Field("useRigidbody2D", &PlayerInputObject::useRigidbody2D)
    .Field("maxJumps", &PlayerInputObject::maxJumps)
    .Field("minJumpVelocity", &PlayerInputObject::minJumpVelocity)
    .Field("maxJumpVelocity", &PlayerInputObject::maxJumpVelocity)
    .Field("maxJumpHoldTime", &PlayerInputObject::maxJumpHoldTime);

namespace {
constexpr const char* kGroundTag = "Ground";
}

void PlayerInputObject::OnValidate() {
  maxSpeed = std::max(0.0f, maxSpeed);
  acceleration = std::max(0.0f, acceleration);
  deceleration = std::max(0.0f, deceleration);
  minJumpVelocity = std::max(0.0f, minJumpVelocity);
  maxJumpHoldTime = std::max(0.0f, maxJumpHoldTime);
  maxJumps = std::max(1, maxJumps);
  // Must follow the clamp of minJumpVelocity, which is the lower bound here: a minimum of 5 with a
  // maximum of 3 gives 5 for both.
  maxJumpVelocity = std::max(minJumpVelocity, maxJumpVelocity);
}

void PlayerInputObject::OnCreate() {
  // Data files are this engine's level editor: their values are checked as the editor would.
  OnValidate();
  if (useRigidbody2D) {
    rb2d = eng::Ref<eng::RigidBody2D>(GetComponent<eng::RigidBody2D>());
    if (!rb2d) {
      eng::LogError("[PlayerInputObject] 找不到 Rigidbody2D，请添加或取消勾选 useRigidbody2D。");
      setEnabled(false);
      return;
    }
  } else {
    rb = eng::Ref<eng::RigidBody3D>(GetComponent<eng::RigidBody3D>());
    if (!rb) {
      eng::LogError("[PlayerInputObject] 找不到 Rigidbody（3D），请添加或勾选 useRigidbody2D。");
      setEnabled(false);
      return;
    }
  }
  jumpsLeft = maxJumps;
}

void PlayerInputObject::OnFrame() {
  inputX = eng::Input::GetAxis("Horizontal");
  // Being on the ground is not required, so a press in the air also starts a charge while jumps
  // remain.
  if (eng::Input::GetKeyDown("space") && jumpsLeft >= 1) {
    jumpHoldTimer = 0;
    isChargingJump = true;
    autoJumpedOnHold = false;
  }
  if (isChargingJump) {
    jumpHoldTimer += eng::Time::deltaTime();
    // A hold that reaches the limit jumps at full strength without waiting for the release.
    // ApplyJumpVelocity ends the charge, so letting go later does not jump again.
    if (jumpHoldTimer >= maxJumpHoldTime && !autoJumpedOnHold) {
      ApplyJumpVelocity(maxJumpVelocity);
      autoJumpedOnHold = true;
    }
  }
  if (eng::Input::GetKeyUp("space") && isChargingJump) {
    if (!autoJumpedOnHold) {
      // The share of the hold time sets the strength: with velocities 4 to 10 and a limit of 0.5
      // s, a release after 0.25 s gives t 0.5 and a jump of 7. The floor keeps the divisor above
      // zero.
      float t = std::clamp(jumpHoldTimer / std::max(maxJumpHoldTime, 0.0001f), 0.0f, 1.0f);
      ApplyJumpVelocity(minJumpVelocity + (maxJumpVelocity - minJumpVelocity) * t);
    }
    isChargingJump = false;
    jumpHoldTimer = 0;
    autoJumpedOnHold = false;
  }
}

void PlayerInputObject::ApplyJumpVelocity(float verticalVelocity) {
  if (jumpsLeft <= 0) return;
  if (useRigidbody2D) {
    // Only the vertical part is replaced, so sideways speed carries on and a fall does not weaken
    // a jump made in the air.
    if (eng::RigidBody2D* body = rb2d.get()) body->setVelocity({body->velocity().x, verticalVelocity});
  } else if (eng::RigidBody3D* body = rb.get()) {
    eng::Vec3 v = body->velocity();
    body->setVelocity({v.x, verticalVelocity, v.z});
  }
  isChargingJump = false;
  jumpHoldTimer = 0;
  jumpsLeft = std::max(0, jumpsLeft - 1);
}

float PlayerInputObject::ChooseAccel(float currentVel, float targetVel) const {
  // Compares speeds without their direction: going from 2 to -5 uses acceleration, while 5 to -5
  // or 5 to 0 uses deceleration.
  float rate = std::fabs(targetVel) > std::fabs(currentVel) ? acceleration : deceleration;
  return std::max(0.0f, rate);
}

void PlayerInputObject::OnPhysicsStep() {
  float target = inputX * maxSpeed;
  eng::RigidBody2D* body2d = useRigidbody2D ? rb2d.get() : nullptr;
  eng::RigidBody3D* body3d = useRigidbody2D ? nullptr : rb.get();
  if (!body2d && !body3d) return;
  float current = body2d ? body2d->velocity().x : body3d->velocity().x;
  float step = ChooseAccel(current, target) * eng::Time::fixedDeltaTime();
  // Moves by at most one step and lands exactly on the target when it is nearer than that, so the
  // speed cannot swing around it. With a step of 1, a speed of 3 and a target of 4.5 give 4, then
  // 4.5.
  float x = std::fabs(target - current) <= step ? target : current + (target > current ? step : -step);
  if (body2d) {
    body2d->setVelocity({x, body2d->velocity().y});
  } else {
    eng::Vec3 v = body3d->velocity();
    body3d->setVelocity({x, v.y, v.z});
  }
}

void PlayerInputObject::OnBecameGrounded() {
  // A charge still running at landing is dropped, so space has to be pressed again to jump.
  isChargingJump = false;
  jumpHoldTimer = 0;
  autoJumpedOnHold = false;
  jumpsLeft = std::max(1, maxJumps);
}

void PlayerInputObject::GroundBegan(int& contacts, const eng::SceneObject& other) {
  if (!other.CompareTag(kGroundTag)) return;
  // Only the change from no contacts to one counts as landing; crossing onto a second ground
  // object while still on the first refills nothing.
  if (contacts++ == 0) OnBecameGrounded();
}

// The count stops at zero, since a negative one would keep the next landing from being noticed.
void PlayerInputObject::GroundEnded(int& contacts, const eng::SceneObject& other) {
  if (!other.CompareTag(kGroundTag)) return;
  // Leaving the ground takes no jump away.
  contacts = std::max(0, contacts - 1);
}

// The 2D and 3D callbacks each have a counter of their own, and those of the body type not in use
// are ignored.
void PlayerInputObject::OnCollisionBegin(const eng::Collision2D& contact) {
  if (useRigidbody2D) GroundBegan(groundContacts2D, contact.otherObject());
}
void PlayerInputObject::OnCollisionEnd(const eng::Collision2D& contact) {
  if (useRigidbody2D) GroundEnded(groundContacts2D, contact.otherObject());
}
void PlayerInputObject::OnCollisionBegin3D(const eng::Collision3D& contact) {
  if (!useRigidbody2D) GroundBegan(groundContacts3D, contact.otherObject());
}
void PlayerInputObject::OnCollisionEnd3D(const eng::Collision3D& contact) {
  if (!useRigidbody2D) GroundEnded(groundContacts3D, contact.otherObject());
}
