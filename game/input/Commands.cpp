#include "input/Commands.hpp"

#include <memory>

#include "anim/PlayerStates.hpp"
#include "objects/PlayerObject.hpp"

PlayerObject* BaseCommand::TargetObject() const { return targetObject.get(); }
void BaseCommand::TargetObject(PlayerObject* player) { targetObject = eng::Ref<PlayerObject>(player); }

// A dead cat takes no commands: a jump would replace its dead state, its death animation
// would never end and the result panel would never open.
namespace {
PlayerObject* livingTarget(const BaseCommand& c) {
  PlayerObject* p = c.TargetObject();
  return p && !p->IsDead ? p : nullptr;
}
}  // namespace

void MoveCommand::Execute() {
  if (PlayerObject* p = livingTarget(*this); p && p->StateMachine) p->StateMachine->MoveData.MoveInput = moveDir;
}

void JumpCommand::Execute() {
  PlayerObject* p = livingTarget(*this);
  if (!p || !p->StateMachine) return;
  PlayerMoveData& data = p->StateMachine->MoveData;
  if (data.IsJumpTrigger || !data.IsGrounded) return;
  data.IsJumpTrigger = true;
  p->StateMachine->SwitchState(std::make_unique<JumpState>(p->StateMachine.get()));
}

void SpecialCommand::Execute() {
  if (PlayerObject* p = livingTarget(*this)) p->SetSpecial();
}

void FinalCommand::Execute() {
  if (PlayerObject* p = livingTarget(*this)) p->FinalEffect();
}

void AttackCommand::Execute() {
  if (PlayerObject* p = livingTarget(*this); p && p->StateMachine) p->StateMachine->MoveData.IsAttackTrigger = true;
}
