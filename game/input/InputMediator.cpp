/*
 * Gives a command without a target the level's cat, then executes it; with no cat, it is dropped.
 */
#include "input/InputMediator.hpp"

#include "input/Commands.hpp"
#include "manager/LevelDataMgr.hpp"

void InputMediator::DispatchCommand(BaseCommand& command) {
  PlayerObject* player = LevelDataMgr::Instance()->Player();
  if (!player) return;
  if (!command.TargetObject()) command.TargetObject(player);
  command.Execute();
}
