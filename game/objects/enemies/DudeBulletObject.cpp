#include "objects/enemies/DudeBulletObject.hpp"

#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "objects/PlayerObject.hpp"

bool DudeBulletObject::Register() {
  return ItemComponent<DudeBulletObject>("DudeBulletObject")
      .Field("addValue", &DudeBulletObject::addValue)
      .Field("r2D", &DudeBulletObject::r2D);
}

[[maybe_unused]] static const bool registered = DudeBulletObject::Register();

void DudeBulletObject::OnStart() { eng::World::Get().Destroy(&object(), kLifeTime); }

void DudeBulletObject::ShootBullet(eng::Vec2 dir, float AddForce) {
  eng::RigidBody2D* body = r2D.get();
  if (!body) {
    eng::LogError(object().path() + ": a projectile needs its 2D rigid body (r2D)");
    return;
  }
  body->AddForce(dir * AddForce, eng::ForceMode::Force);
}

void DudeBulletObject::ExcuteEffect(BaseObject* obj) {
  if (auto* player = dynamic_cast<PlayerObject*>(obj)) player->AddValue(addValue);
}
