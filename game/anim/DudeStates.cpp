/*
 * Turns the thrower's state switches into animator flags and the throw sound. Walking and
 * attacking raise their flag on entry and drop it on exit, while idle touches none. The machine
 * exits the old state before entering the new one, so an attack that follows an attack lowers and
 * raises the flag within one switch.
 */
#include "anim/DudeStates.hpp"

#include "anim/CharacterStateMachine.hpp"
#include "anim/DudeAnimParam.hpp"
#include "framework/music/MusicMgr.hpp"

DudeIdleState::DudeIdleState(CharacterStateMachine* m) : BaseCharacterState(m, "Idle") {}
void DudeIdleState::OnStateEnter() {}
void DudeIdleState::OnStateExit() {}

DudeWalkState::DudeWalkState(CharacterStateMachine* m) : BaseCharacterState(m, "Walk") {}
void DudeWalkState::OnStateEnter() { stateMachine->SetBool(DudeAnimParam::DudeIsMove, true); }
void DudeWalkState::OnStateExit() { stateMachine->SetBool(DudeAnimParam::DudeIsMove, false); }

DudeAttackState::DudeAttackState(CharacterStateMachine* m) : BaseCharacterState(m, "Atk") {}
void DudeAttackState::OnStateEnter() {
  stateMachine->SetBool(DudeAnimParam::DudeIsAtk, true);
  // Every throw shows its swing from the start, also when the last one is still showing.
  if (eng::Animator* a = stateMachine->Animator.get())
    if (a->IsInState(animName)) a->Play(animName);
  MusicMgr::Instance()->PlaySound("投掷", false, false);
}
void DudeAttackState::OnStateExit() { stateMachine->SetBool(DudeAnimParam::DudeIsAtk, false); }
