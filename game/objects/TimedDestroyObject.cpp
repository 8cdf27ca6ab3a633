/*
 * Schedules the removal once, at creation, so changing lifeTime later has no effect.
 */
#include "objects/TimedDestroyObject.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"

URGE_COMPONENT(TimedDestroyObject).Field("lifeTime", &TimedDestroyObject::lifeTime);

void TimedDestroyObject::OnCreate() {
  if (lifeTime > 0) eng::World::Get().Destroy(&object(), lifeTime);
}
