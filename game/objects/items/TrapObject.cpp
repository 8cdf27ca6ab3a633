/*
 * Hurts the cat through TakeHit and, when the hit is accepted, plays a sound and pushes it upward
 * with a random lean.
 */
#include "objects/items/TrapObject.hpp"

#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Random.hpp"
#include "framework/music/MusicMgr.hpp"
#include "objects/PlayerObject.hpp"

[[maybe_unused]] static const bool registered =
    ItemComponent<TrapObject>("TrapObject").Field("addValue", &TrapObject::addValue).Field("addForce", &TrapObject::addForce);

void TrapObject::ExcuteEffect(BaseObject* obj) {
  auto* player = dynamic_cast<PlayerObject*>(obj);
  if (!player || !player->TakeHit(*this, addValue)) return;
  MusicMgr::Instance()->PlaySound("尖刺", false, false);
  // -1 or 0: the push never goes to the right.
  int r = eng::Random::Range(-1, 1);
  // Normalizing keeps both throws equally strong: with addForce 100 they are (0, 100) or about
  // (-70.7, 70.7).
  eng::Vec2 dir = eng::Vec2{static_cast<float>(r), 1}.Normalized();
  if (eng::RigidBody2D* body = player->R2d()) body->AddForce(dir * addForce, eng::ForceMode::Force);
}
