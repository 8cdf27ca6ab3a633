/*
 * Moves a separate Target object between two points and knocks the cat away from it on contact.
 * OnStart turns the path into world positions and starts the run; OnFrame then calls Move while
 * IsActive holds. Stopping only suspends the movement: contacts still hurt, and TargetPos is kept,
 * so a restart heads for the same end.
 */
#include "objects/items/GearMacObject.hpp"

#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "objects/PlayerObject.hpp"

namespace {
// An end counts as reached this close; there is no snapping onto it.
constexpr float kTurnDistance = 0.3f;

// A direction of unit length; a vector not longer than 0.00001 has none.
eng::Vec3 direction(eng::Vec3 v) {
  float len = v.Length();
  return len > 1e-5f ? v * (1.0f / len) : eng::Vec3{};
}

// Tells which end is the current target; the tolerance, 0.00001 units, is far below any useful
// path length.
bool sameEnd(eng::Vec2 a, eng::Vec2 b) {
  eng::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}
}  // namespace

struct GearMacFields {
  static bool Register() {
    return ItemComponent<GearMacObject>("GearMacObject")
        .Field("addValue", &GearMacObject::addValue)
        .Field("addForce", &GearMacObject::addForce)
        .Required("Target", &GearMacObject::Target)
        .Field("StartPos", &GearMacObject::StartPos)
        .Field("EndPos", &GearMacObject::EndPos)
        .Field("MoveSpeed", &GearMacObject::MoveSpeed)
        .Required("animator", &GearMacObject::animator);
  }
};

[[maybe_unused]] static const bool registered = GearMacFields::Register();

void GearMacObject::OnStart() {
  eng::Vec3 own = object().transform().position();
  // The configured ends are offsets from the mechanism and are overwritten with world positions,
  // so this must run only once: at (10, 2) an offset of (-1, 0) becomes (9, 2), and a second pass
  // would add the position again.
  StartPos = StartPos + eng::Vec2{own.x, own.y};
  EndPos = EndPos + eng::Vec2{own.x, own.y};
  if (eng::SceneObject* t = Target.get()) t->transform().setPosition({StartPos.x, StartPos.y, 0});
  TargetPos = EndPos;
  SetActiveMac(true);
}

void GearMacObject::SetActiveMac(bool isactive) {
  IsActive = isactive;
  if (eng::Animator* a = animator.get()) a->Play(isactive ? "Move" : "Idle");
}

void GearMacObject::OnFrame() {
  if (IsActive) Move();
}

void GearMacObject::Move() {
  eng::SceneObject* t = Target.get();
  if (!t) return;
  eng::Vec3 p = t->transform().position();
  eng::Vec2 at{p.x, p.y};
  if ((TargetPos - at).Length() < kTurnDistance) {
    TargetPos = sameEnd(TargetPos, StartPos) ? EndPos : StartPos;
    return;
  }
  // The z part pulls the moving part back to depth 0, while the distance check above looks at x
  // and y alone.
  eng::Vec3 dir = direction(eng::Vec3{TargetPos.x - p.x, TargetPos.y - p.y, -p.z});
  t->transform().Translate(dir * (eng::Time::deltaTime() * MoveSpeed));
}

void GearMacObject::ExcuteEffect(BaseObject* obj) {
  auto* player = dynamic_cast<PlayerObject*>(obj);
  // TakeHit decides whether the hit counts; a refused one gives neither push nor sound.
  if (!player || !player->TakeHit(*this, addValue)) return;
  eng::SceneObject* t = Target.get();
  eng::Vec3 from = t ? t->transform().position() : object().transform().position();
  eng::Vec3 to = player->object().transform().position();
  // Unit length makes the push equally strong at any distance: from (4, 1) to a cat at (4, 3) it
  // is (0, 1) times addForce. A cat exactly on the centre has no direction and gets no push.
  eng::Vec2 dir = direction(eng::Vec3{to.x - from.x, to.y - from.y, 0}).xy();
  if (eng::RigidBody2D* body = player->R2d()) body->AddForce(dir * addForce, eng::ForceMode::Force);
  MusicMgr::Instance()->PlaySound("齿轮", false, false);
}
