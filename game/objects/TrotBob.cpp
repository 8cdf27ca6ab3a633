/*
 * Adds a hop and a rocking angle to the local pose after the frame's animation. Distance covered
 * drives the phase, an eased weight fades the effect in and out, and the last offset is remembered
 * so that it can be taken off again.
 */
#include "objects/TrotBob.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Time.hpp"
#include "objects/PlayerObject.hpp"

URGE_COMPONENT(TrotBob)
    .Field("player", &TrotBob::player)
    .Field("animator", &TrotBob::animator)
    .Field("stride", &TrotBob::stride)
    .Field("height", &TrotBob::height)
    .Field("rock", &TrotBob::rock)
    .Field("minSpeed", &TrotBob::minSpeed);

namespace {
constexpr float kEaseRate = 12;  // per second: how fast the trot starts and settles
constexpr float kPi = 3.14159265f;
}  // namespace

void TrotBob::OnStart() {
  if (!player && transform().parent())
    player = eng::Ref<PlayerObject>(transform().parent()->object().GetComponent<PlayerObject>());
  if (!animator) animator = eng::Ref<eng::Animator>(GetComponent<eng::Animator>());
}

// True guarantees a non-null body, which the phase step in OnAfterFrame relies on.
bool TrotBob::Trotting(const PlayerObject& cat) const {
  const eng::RigidBody2D* body = cat.R2d();
  const eng::Animator* anim = animator.get();
  bool grounded = cat.StateMachine && cat.StateMachine->MoveData.IsGrounded;
  return body && anim && grounded && !cat.IsDead && anim->IsInState("Idle") && std::fabs(body->velocity().x) >= minSpeed;
}

void TrotBob::OnAfterFrame() {
  const PlayerObject* cat = player.get();
  if (!cat) return;
  float dt = eng::Time::deltaTime();
  bool trotting = Trotting(*cat);
  // At speed 3 and a 0.02 s frame, 0.06 / 0.45 adds about 0.13 of a hop. Wrapping at 1 shows no
  // jump, as both sines are 0 there.
  if (trotting && stride > 0) phase_ = std::fmod(phase_ + std::fabs(cat->R2d()->velocity().x) * dt / stride, 1.0f);
  weight_ += ((trotting ? 1.0f : 0.0f) - weight_) * eng::Clamp01(kEaseRate * dt);
  // Easing alone would only creep towards 0; the cut-off ends it and lets the next trot begin at a
  // footfall.
  if (!trotting && weight_ < 0.01f) {
    weight_ = 0;
    phase_ = 0;
  }
  float s = std::sin(phase_ * kPi);  // 0 at each footfall, 1 mid-hop
  eng::Vec2 offset{0, height * s * weight_};
  // The pose this frame: the animator's, or (when it set none) last frame's without our hop.
  eng::Vec3 pose = transform().localPosition();
  // Without this the hops would pile up on a pose nobody resets.
  if (pose == written_) pose = {pose.x - applied_.x, pose.y - applied_.y, pose.z};
  written_ = {pose.x + offset.x, pose.y + offset.y, pose.z};
  applied_ = offset;
  transform().setLocalPosition(written_);
  transform().setLocalRotation(rock * std::sin(phase_ * 2 * kPi) * weight_);
}
