/*
 * Raises the shield on Arm and lowers it from the frame update once enough unscaled time has
 * passed; arming again restarts the wait.
 */
#include "ui/CardInputDelay.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/time/Time.hpp"

URGE_COMPONENT(CardInputDelay).Required("shield", &CardInputDelay::shield).Field("seconds", &CardInputDelay::seconds);

void CardInputDelay::Arm() {
  armedAt_ = eng::Time::unscaledTime();
  if (eng::SceneObject* s = shield.get()) s->SetActive(true);
}

bool CardInputDelay::Shielding() const {
  eng::SceneObject* s = shield.get();
  return s && s->activeSelf();
}

void CardInputDelay::OnFrame() {
  // Shielding comes first because it also proves that the shield reference is not null.
  if (Shielding() && eng::Time::unscaledTime() - armedAt_ >= seconds) shield->SetActive(false);
}
