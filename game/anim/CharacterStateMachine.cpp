/*
 * Runs one state at a time: a switch exits the old state, sets it aside, then installs and enters
 * the new one. Update forwards the move input to the animator before the state runs.
 */
#include "anim/CharacterStateMachine.hpp"

#include <algorithm>

#include "anim/PlayerAnimParam.hpp"

CharacterStateMachine::CharacterStateMachine() = default;
CharacterStateMachine::~CharacterStateMachine() = default;

void CharacterStateMachine::Init(eng::Ref<eng::Animator> animator, std::unique_ptr<BaseCharacterState> first) {
  Animator = animator;
  SwitchState(std::move(first));
}

void CharacterStateMachine::Update() {
  float x = MoveData.MoveInput.x;
  // Zero input keeps the last direction; -0.5 is stored as 0.
  if (x != 0) SetFloat(PlayerAnimParam::PlayerDir, std::clamp(x, 0.0f, 1.0f));
  updating = true;
  if (currentState) currentState->OnStateUpdate();
  updating = false;
  retired.clear();
}

void CharacterStateMachine::SwitchState(std::unique_ptr<BaseCharacterState> newState) {
  // A machine switched only from outside (the thrower's) never reaches the end of an update.
  if (!updating && switching == 0) retired.clear();
  // A count, not a flag: an entry or exit may switch again, and that inner call must not destroy
  // states the outer one is still running.
  ++switching;
  if (currentState) currentState->OnStateExit();
  if (currentState) retired.push_back(std::move(currentState));
  currentState = std::move(newState);
  currentState->OnStateEnter();
  --switching;
}

void CharacterStateMachine::SetBool(const char* name, bool value) {
  if (eng::Animator* a = Animator.get()) a->SetBool(name, value);
}

void CharacterStateMachine::SetFloat(const char* name, float value) {
  if (eng::Animator* a = Animator.get()) a->SetFloat(name, value);
}
