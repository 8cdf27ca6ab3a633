/*
 * Schedules the removal once at start-up; no per-frame work is needed.
 */
#include "objects/DelayMoveObject.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"

URGE_COMPONENT(DelayMoveObject);

void DelayMoveObject::OnStart() { eng::World::Get().Destroy(&object(), kDelay); }
