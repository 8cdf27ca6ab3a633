#pragma once
// Holds a character's current animation state, its animator and the shared move data.
#include <memory>
#include <vector>

#include "anim/BaseCharacterState.hpp"
#include "anim/PlayerMoveData.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"

class CharacterStateMachine {
 public:
  CharacterStateMachine();
  virtual ~CharacterStateMachine();

  eng::Ref<eng::Animator> Animator;
  PlayerMoveData MoveData;

  // Takes the character's animator and enters its first state, which the owner makes.
  void Init(eng::Ref<eng::Animator> animator, std::unique_ptr<BaseCharacterState> first);
  virtual void Update();
  void SwitchState(std::unique_ptr<BaseCharacterState> newState);
  const BaseCharacterState* CurrentState() const { return currentState.get(); }

  // Animator parameters; nothing happens when the character has no animator.
  void SetBool(const char* name, bool value);
  void SetFloat(const char* name, float value);

 private:
  std::unique_ptr<BaseCharacterState> currentState;
  // States switched out are kept until no code of theirs can be running: the end of the
  // update, or the next switch made from outside an update and outside a state's entry or exit.
  std::vector<std::unique_ptr<BaseCharacterState>> retired;
  bool updating = false;
  int switching = 0;
};
