/*
 * Steps the cat through its animation states. Idle and walk alternate on the length of the input;
 * a jump turns into a fall once IsUp is cleared, a fall into a landing once IsGrounded is set, and
 * landing and hurt time out into idle. Jump, hurt and death are not entered from any state here,
 * so that switch comes from outside.
 */
#include "anim/PlayerStates.hpp"

#include <memory>

#include "anim/CharacterStateMachine.hpp"
#include "anim/PlayerAnimParam.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"

namespace {

float inputLength(const CharacterStateMachine* m) { return m->MoveData.MoveInput.Length(); }
void playSound(const char* name) { MusicMgr::Instance()->PlaySound(name, false, false); }

}  // namespace

IdleState::IdleState(CharacterStateMachine* m) : BaseCharacterState(m, "Idle") {}
void IdleState::OnStateEnter() {}
void IdleState::OnStateUpdate() {
  // Walking starts above 0.1 and stops below it, so a length of exactly 0.1 keeps whichever state
  // is current.
  if (inputLength(stateMachine) > 0.1f) stateMachine->SwitchState(std::make_unique<WalkState>(stateMachine));
}
void IdleState::OnStateExit() {}

WalkState::WalkState(CharacterStateMachine* m) : BaseCharacterState(m, "Move") {}
void WalkState::OnStateEnter() { stateMachine->SetFloat(PlayerAnimParam::PlayerMoveSpeed, stateMachine->MoveData.MoveSpeed); }
void WalkState::OnStateUpdate() {
  if (inputLength(stateMachine) < 0.1f) {
    stateMachine->SwitchState(std::make_unique<IdleState>(stateMachine));
    // The switch has already run this state's exit, which set the speed to 0; going on would write
    // the walking speed back during idle.
    return;
  }
  stateMachine->SetFloat(PlayerAnimParam::PlayerMoveSpeed, stateMachine->MoveData.MoveSpeed);
}
void WalkState::OnStateExit() { stateMachine->SetFloat(PlayerAnimParam::PlayerMoveSpeed, 0); }

JumpState::JumpState(CharacterStateMachine* m) : BaseCharacterState(m, "Jump") {}
void JumpState::OnStateEnter() {
  stateMachine->SetBool(PlayerAnimParam::PlayerIsJump, true);
  stateMachine->SetBool(PlayerAnimParam::PlayerIsGround, false);
  // Must be set on entry, or the next update would go straight to the fall. The state lasts until
  // other code clears the flag.
  stateMachine->MoveData.IsUp = true;
  playSound("弹跳");
}
void JumpState::OnStateUpdate() {
  if (!stateMachine->MoveData.IsUp) stateMachine->SwitchState(std::make_unique<FallState>(stateMachine));
}
void JumpState::OnStateExit() {
  // Cleared on every way out, so a jump cut short by another switch uses up its trigger too.
  stateMachine->MoveData.IsJumpTrigger = false;
  stateMachine->SetBool(PlayerAnimParam::PlayerIsJump, false);
}

FallState::FallState(CharacterStateMachine* m) : BaseCharacterState(m, "Fall") {}
void FallState::OnStateEnter() { stateMachine->SetBool(PlayerAnimParam::PlayerIsFall, true); }
void FallState::OnStateUpdate() {
  if (stateMachine->MoveData.IsGrounded) stateMachine->SwitchState(std::make_unique<LandState>(stateMachine));
}
void FallState::OnStateExit() {
  stateMachine->SetBool(PlayerAnimParam::PlayerIsFall, false);
  // Raises again the flag that the jump's entry lowered.
  stateMachine->SetBool(PlayerAnimParam::PlayerIsGround, true);
}

void TimedState::OnStateEnter() {
  stateMachine->SetBool(flag, true);
  enterTime = eng::Time::time();
  playSound(sound);
}
void TimedState::OnStateUpdate() {
  // With cdTime at 0.2, a state entered at 10.0 seconds ends on the first update at or after 10.2.
  if (eng::Time::time() >= enterTime + cdTime || EndsEarly())
    stateMachine->SwitchState(std::make_unique<IdleState>(stateMachine));
}
void TimedState::OnStateExit() { stateMachine->SetBool(flag, false); }

LandState::LandState(CharacterStateMachine* m) : TimedState(m, "Land", PlayerAnimParam::PlayerIsLand, "落地") {}
bool LandState::EndsEarly() const { return inputLength(stateMachine) > 0.1f; }

HurtState::HurtState(CharacterStateMachine* m) : TimedState(m, "Hurt", PlayerAnimParam::PlayerIsHurt, "猫叫_8") {}

DeadState::DeadState(CharacterStateMachine* m) : BaseCharacterState(m, "Dead") {}
void DeadState::OnStateEnter() {
  stateMachine->SetBool(PlayerAnimParam::PlayerIsDead, true);
  playSound("猫叫_4");
}
// Does nothing, so the cat stays dead until a switch is made from outside.
void DeadState::OnStateUpdate() {}
void DeadState::OnStateExit() { stateMachine->SetBool(PlayerAnimParam::PlayerIsDead, false); }
