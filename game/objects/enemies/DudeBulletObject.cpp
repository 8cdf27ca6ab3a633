/*
 * A projectile that is switched off at the end of its life and can be used again. ShootBullet only
 * adds a push, so for a spent one Relaunch has to come first: it clears the old motion and makes
 * the object active.
 */
#include "objects/enemies/DudeBulletObject.hpp"

#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "objects/PlayerObject.hpp"

bool DudeBulletObject::Register() {
  return ItemComponent<DudeBulletObject>("DudeBulletObject")
      .Field("addValue", &DudeBulletObject::addValue)
      .Field("r2D", &DudeBulletObject::r2D);
}

[[maybe_unused]] static const bool registered = DudeBulletObject::Register();

void DudeBulletObject::OnFrame() {
  float now = eng::Time::time();
  // A negative spentAt means the life has not begun; a first frame at 10 sets the end to 16.
  if (spentAt < 0) spentAt = now + kLifeTime;
  if (now >= spentAt) object().SetActive(false);
}

void DudeBulletObject::Relaunch(eng::Vec3 position) {
  eng::Transform& t = transform();
  t.setPosition(position);
  t.setRotation(0);
  // A body keeps its motion while inactive; a new throw starts from rest.
  if (eng::RigidBody2D* body = r2D.get()) {
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
  spentAt = -1;
  object().SetActive(true);
}

void DudeBulletObject::ShootBullet(eng::Vec2 dir, float AddForce) {
  eng::RigidBody2D* body = r2D.get();
  if (!body) {
    eng::LogError(object().path() + ": a projectile needs its 2D rigid body (r2D)");
    return;
  }
  body->AddForce(dir * AddForce, eng::ForceMode::Force);
}

void DudeBulletObject::ExcuteEffect(BaseObject* obj) {
  auto* player = dynamic_cast<PlayerObject*>(obj);
  // TakeHit is false within the cat's grace time, so a refused contact makes no sound.
  if (player && player->TakeHit(*this, addValue)) MusicMgr::Instance()->PlaySound("骨头", false, false);
}
