#pragma once
// The thrower's state machine: the cat's machine driving the thrower's animator. The thrower
// switches it from its own frame update and never calls Update().
#include "anim/CharacterStateMachine.hpp"

class DudeObject;

class DudeStateMachine : public CharacterStateMachine {
 public:
  // Takes the thrower's animator; no state is entered before the thrower's first frame.
  void InitDude(DudeObject* obj);
};
