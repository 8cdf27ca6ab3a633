/*
 * Narrows trigger contacts down to real falls, then plays the splash sound and emits drops at the
 * surface. The body and time of a splash are stored only after a contact has passed the checks, so
 * a refused contact does not lengthen the quiet time.
 */
#include "objects/WaterSplash.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "objects/WaterAreaObject.hpp"

URGE_COMPONENT(WaterSplash)
    .Field("spray", &WaterSplash::spray)
    .Field("drops", &WaterSplash::drops)
    .Field("quiet", &WaterSplash::quiet)
    .Field("minFallSpeed", &WaterSplash::minFallSpeed);

void WaterSplash::OnTriggerBegin(eng::Collider2D& other) {
  // Only solid things that fall: not trigger areas, not the scenery the water touches.
  eng::RigidBody2D* body = other.attachedRigidbody();
  if (other.isTrigger() || !body || body->bodyType() != eng::BodyType::Dynamic) return;
  // Bobbing back in after floating up out of it is no fall.
  if (body->velocity().y > -minFallSpeed) return;
  float now = eng::Time::time();
  // With quiet at 0.6, a body that splashed at 10.0 is refused at 10.5 and accepted at 10.7.
  if (last_.get() == body && now - lastAt_ < quiet) return;
  last_ = eng::Ref<eng::Component>(body);
  lastAt_ = now;
  MusicMgr::Instance()->PlaySound("水花", false, false);
  eng::ParticleEmitter* drops_ = spray.get();
  if (!drops_) return;
  const auto* water = GetComponent<WaterAreaObject>();
  // Without a WaterAreaObject on the same object, its own height serves as the surface.
  float top = water ? water->SurfaceTop() : transform().position().y;
  eng::Vec3 at = other.transform().position();
  drops_->transform().setPosition({at.x, top, drops_->transform().position().z});
  drops_->Emit(drops);
}
