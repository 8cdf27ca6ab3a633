/*
 * Two rhythms drive the thrower: Move walks it towards TargetPos every frame, while CheckPlayer
 * looks for the cat each time CheckDistance seconds have passed and chooses between wandering,
 * approaching and throwing. They work through shared state: a look sets TargetPos and IsAtking,
 * and the following Move calls obey them. Init has to come first, since OnFrame does nothing
 * without the body and the state machine.
 */
#include "objects/enemies/DudeObject.hpp"

#include <cmath>

#include "anim/DudeAnimParam.hpp"
#include "anim/DudeStates.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Random.hpp"
#include "engine/time/Time.hpp"
#include "objects/enemies/Direction.hpp"
#include "objects/enemies/DudeBulletObject.hpp"

namespace {

constexpr float kReach = 0.3f;
constexpr float kLookHeight = 0.5f;
constexpr float kAimHeight = 0.3f;
constexpr float kThrowHeight = 1;
constexpr float kThrowForce = 500;
// A thrower dropped into a map as it is wanders this far to either side of where it stands.
constexpr float kUnsetReach = 3;

}  // namespace

bool DudeObject::Register() {
  return ItemComponent<DudeObject>("DudeObject")
      .Required("bullet", &DudeObject::bullet)
      .Field("MaxDistance", &DudeObject::MaxDistance)
      .Field("MoveSpeed", &DudeObject::MoveSpeed)
      .Field("L_Range", &DudeObject::L_Range)
      .Field("R_Range", &DudeObject::R_Range)
      .Field("setCd", &DudeObject::setCd)
      .Field("CheckRangeRadius", &DudeObject::CheckRangeRadius)
      .Field("CheckDistance", &DudeObject::CheckDistance)
      .Required("animator", &DudeObject::animator);
}

[[maybe_unused]] static const bool registered = DudeObject::Register();

void DudeObject::Init() {
  StateMachine = std::make_unique<DudeStateMachine>();
  StateMachine->InitDude(this);
  IsReady = false;
  // Counting from now puts the first look CheckDistance seconds after Init instead of on the first
  // frame.
  lastCheckTime = eng::Time::time();
  r2D = GetComponent<eng::RigidBody2D>();
  if (!r2D) eng::LogError(object().path() + ": a thrower needs a 2D rigid body");
  bulletTemplate = bullet.empty() ? nullptr : eng::Assets::Load<eng::Template>(bullet);
  if (!bulletTemplate) eng::LogError(object().path() + ": the thrower's projectile template '" + bullet + "' is missing");
  playerMask = eng::layers::Mask({"Player"});
  // The corners are worked out from InitPos, and SetTargetPos picks between the corners, so this
  // order matters. Placed at x = 10 with neither corner given, the thrower wanders between 7 and
  // 13.
  InitPos = transform().position().xy();
  L_Range = OrFromPlacement(L_Range, InitPos, {-kUnsetReach, 0});
  R_Range = OrFromPlacement(R_Range, InitPos, {kUnsetReach, 0});
  SetTargetPos();
}

void DudeObject::OnFrame() {
  if (!r2D || !StateMachine) return;
  Move();
  if (eng::Time::time() > lastCheckTime + CheckDistance) CheckPlayer();
}

void DudeObject::SetTargetPos() {
  TargetPos = {eng::Random::Range(L_Range.x, R_Range.x), eng::Random::Range(L_Range.y, R_Range.y)};
  eng::Log("改变一次位置");
  lastSetTime = eng::Time::time();
}

void DudeObject::Move() {
  eng::Vec2 p = transform().position().xy();
  float dx = TargetPos.x - p.x;
  StateMachine->SetFloat(DudeAnimParam::DudeDir, dx > 0 ? 1.0f : 0.0f);
  // The vertical speed is read and written back unchanged, so walking does not stop a fall.
  float vy = r2D->velocity().y;
  float vx = 0;
  // It walks only sideways: a point above or below its path counts as reached once it stands
  // under or over it, instead of being walked back and forth across until the next look.
  if (std::fabs(dx) < kReach) {
    // A reached point is kept until setCd seconds after the last random choice, but one more than
    // MaxDistance from InitPos is given up at once. Following the cat does not restart that time.
    if (eng::Time::time() - lastSetTime > setCd || eng::Vec2::Distance(p, InitPos) > MaxDistance) SetTargetPos();
    IsMove = false;
  } else {
    IsMove = true;
    vx = dx > 0 ? MoveSpeed : -MoveSpeed;
  }
  if (IsAtking) vx = 0;
  r2D->setVelocity({vx, vy});
  // Returning here keeps the attack state from being replaced by walking or idling on the next
  // frame.
  if (IsAtking) return;
  // A state of the kind already shown is kept: its exit and a fresh entry would leave the
  // animator as it is, and a new state every frame would only churn memory.
  const BaseCharacterState* now = StateMachine->CurrentState();
  if (IsMove && !dynamic_cast<const DudeWalkState*>(now))
    StateMachine->SwitchState(std::make_unique<DudeWalkState>(StateMachine.get()));
  else if (!IsMove && !dynamic_cast<const DudeIdleState*>(now))
    StateMachine->SwitchState(std::make_unique<DudeIdleState>(StateMachine.get()));
}

void DudeObject::CheckPlayer() {
  eng::Log("检测一次");
  lastCheckTime = eng::Time::time();
  eng::Vec2 eye = transform().position().xy() + eng::Vec2{0, kLookHeight};
  eng::Collider2D* found = eng::Physics2D::OverlapCircle(eye, CheckRangeRadius, playerMask);
  TrackPlayer(found ? &found->transform() : nullptr);
  // The first sighting only sets IsReady, and the next look that still finds the cat throws. With
  // looks at 2, 4 and 6 seconds and the cat in range from the second on, it walks up after 4 and
  // throws at 6. IsReady stays set while attacking, so later looks throw too, until one finds
  // nothing and clears both flags.
  if (found && IsReady) {
    Shoot(found->transform().position().xy() + eng::Vec2{0, kAimHeight} - eye);
    IsAtking = true;
    return;
  }
  IsReady = found != nullptr;
  IsAtking = false;
}

void DudeObject::TrackPlayer(const eng::Transform* palyer) {
  if (!palyer) {
    // Each look that finds no cat picks a new random point, even if the old one was not reached.
    SetTargetPos();
    return;
  }
  TargetPos = palyer->position().xy();
  eng::Log("设置一次玩家位置");
}

void DudeObject::Shoot(eng::Vec2 dir) {
  dir = DirectionOf(dir);
  // Unlike Move, this enters a new state even if the attack is already showing, so each throw
  // starts its own.
  StateMachine->SwitchState(std::make_unique<DudeAttackState>(StateMachine.get()));
  eng::Vec3 p = transform().position();
  eng::Vec3 at{p.x, p.y + kThrowHeight, p.z};
  DudeBulletObject* projectile = nullptr;
  // A spent projectile is used before a new one is made, so the list grows only while the others
  // are still in flight.
  for (auto& b : thrown) {
    if (b && b->Spent()) {
      projectile = b.get();
      projectile->Relaunch(at);
      break;
    }
  }
  if (!projectile) {
    if (!bulletTemplate) return;
    eng::SceneObject* copy = eng::Instantiate(*bulletTemplate);
    if (!copy) return;
    copy->transform().setPosition(at);
    projectile = copy->GetComponent<DudeBulletObject>();
    if (!projectile) return;
    // References to destroyed projectiles are dropped here, or they would pile up in the list.
    std::erase_if(thrown, [](const eng::Ref<DudeBulletObject>& b) { return !b; });
    thrown.emplace_back(projectile);
  }
  projectile->ShootBullet(dir, kThrowForce);
}
