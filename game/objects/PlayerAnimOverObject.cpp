/*
 * Passes the animation's end on to the cat, which then opens the result panel; without a cat it
 * only logs.
 */
#include "objects/PlayerAnimOverObject.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/log/Log.hpp"
#include "objects/PlayerObject.hpp"

URGE_COMPONENT(PlayerAnimOverObject)
    .Field("playerAnim", &PlayerAnimOverObject::playerAnim)
    .Method("Dead", &PlayerAnimOverObject::Dead);

void PlayerAnimOverObject::Dead() {
  if (PlayerObject* p = playerAnim.get()) p->DeadOverAnim();
  eng::Log("死亡");
}
