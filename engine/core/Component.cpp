/*
 * Forwards a component's switching and routines to the World and its transform to the owning
 * object, so these calls need an owner; alive() also accepts having none.
 */
#include "engine/core/Component.hpp"

#include "engine/core/World.hpp"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

// Numbers are handed out in order of first use and shared by all component classes; As() caches
// slots 0 to 5 and casts every time beyond them.
int Component::NextCastSlot() {
  static int next = 0;
  return next++;
}

bool Component::alive() const { return !destroyed_ && owner_ && !owner_->destroyed(); }

void Component::setEnabled(bool on) { World::Get().SetComponentEnabled(*this, on); }

bool Component::isActiveAndEnabled() const { return live_; }

RoutineHandle Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) { World::Get().StopRoutine(handle); }

void Component::StopAllRoutines() { World::Get().StopRoutines(*this); }

}  // namespace eng
