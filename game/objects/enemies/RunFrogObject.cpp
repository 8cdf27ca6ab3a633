/*
 * Steers the frog back and forth between StartPos and EndPos, and answers a touch with a croak
 * and, for the cat, a push. OnStart sets the first target, which Move then swaps at either end.
 */
#include "objects/enemies/RunFrogObject.hpp"

#include <cmath>
#include <string>

#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Random.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/enemies/Direction.hpp"

namespace {
// World units from the target at which the frog turns round.
constexpr float kTurn = 0.3f;
}

bool RunFrogObject::Register() {
  return ItemComponent<RunFrogObject>("RunFrogObject")
      .Field("StartPos", &RunFrogObject::StartPos)
      .Field("EndPos", &RunFrogObject::EndPos)
      .Field("MoveSpeed", &RunFrogObject::MoveSpeed)
      .Required("animator", &RunFrogObject::animator);
}

[[maybe_unused]] static const bool registered = RunFrogObject::Register();

void RunFrogObject::OnStart() {
  transform().setPosition({StartPos.x, StartPos.y, 0});
  TargetPos = EndPos;
}

void RunFrogObject::Move() {
  eng::Vec3 p = transform().position();
  if (eng::Vec2::Distance(p.xy(), TargetPos) < kTurn) {
    eng::Vec2 d = TargetPos - StartPos;
    // The target is compared with StartPos by squared distance: if they match, EndPos is next,
    // otherwise StartPos. The frog stands still for this one frame.
    TargetPos = d.x * d.x + d.y * d.y < 1e-10f ? EndPos : StartPos;
    return;
  }
  eng::Vec3 dir = DirectionOf(eng::Vec3{TargetPos.x, TargetPos.y, 0} - p);
  // Along its own axes, as the frog may be turned in the level.
  float step = eng::Time::deltaTime() * MoveSpeed;
  float a = transform().rotation() * eng::kDegToRad;
  float c = std::cos(a), s = std::sin(a);
  transform().Translate({(dir.x * c - dir.y * s) * step, (dir.x * s + dir.y * c) * step, dir.z * step});
  // 0 is right and 1 is left, the reverse of the thrower's DudeDir.
  if (eng::Animator* anim = animator.get()) anim->SetFloat("Dir", dir.x > 0 ? 0.0f : 1.0f);
}

void RunFrogObject::ExcuteEffect(BaseObject* obj) {
  auto* player = dynamic_cast<PlayerObject*>(obj);
  // One croak per touch: a contact the cat's grace refuses is the same touch.
  if (player && !player->TakeHit(*this, kAddValue)) return;
  int n = eng::Random::Range(1, 4);
  MusicMgr::Instance()->PlaySound("呱呱_" + std::to_string(n), false, false);
  // Whatever is not the cat, a null object included, gets only the croak.
  if (!player) return;
  MusicMgr::Instance()->PlaySound("青蛙扑", false, false);
  eng::Vec3 away = DirectionOf(player->transform().position() - transform().position());
  // A cat below the frog is still thrown upwards: (0.6, -0.8) becomes (0.6, 0.8). If both stand at
  // the same point the direction is zero and there is no push.
  eng::Vec2 dir = DirectionOf(eng::Vec2{away.x, std::fabs(away.y)});
  if (eng::RigidBody2D* body = player->R2d()) body->AddForce(dir * kPushForce, eng::ForceMode::Force);
}
