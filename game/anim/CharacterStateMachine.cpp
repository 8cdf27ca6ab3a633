#include "anim/CharacterStateMachine.hpp"

#include <algorithm>

#include "anim/PlayerAnimParam.hpp"
#include "anim/PlayerStates.hpp"
#include "objects/PlayerObject.hpp"

CharacterStateMachine::CharacterStateMachine() = default;
CharacterStateMachine::~CharacterStateMachine() = default;

void CharacterStateMachine::Init(PlayerObject* player) {
  Animator = player->animator;
  SwitchState(std::make_unique<IdleState>(this));
}

void CharacterStateMachine::Update() {
  float x = MoveData.MoveInput.x;
  if (x != 0) SetFloat(PlayerAnimParam::PlayerDir, std::clamp(x, 0.0f, 1.0f));
  if (currentState) currentState->OnStateUpdate();
  retired.clear();
}

void CharacterStateMachine::SwitchState(std::unique_ptr<BaseCharacterState> newState) {
  if (currentState) currentState->OnStateExit();
  if (currentState) retired.push_back(std::move(currentState));
  currentState = std::move(newState);
  currentState->OnStateEnter();
}

void CharacterStateMachine::SetBool(const char* name, bool value) {
  if (eng::Animator* a = Animator.get()) a->SetBool(name, value);
}

void CharacterStateMachine::SetFloat(const char* name, float value) {
  if (eng::Animator* a = Animator.get()) a->SetFloat(name, value);
}
