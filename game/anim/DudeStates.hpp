#pragma once
// The thrower's three animation states. The thrower decides every transition itself, so
// their per-frame step is empty.
#include "anim/BaseCharacterState.hpp"

class CharacterStateMachine;

#define URGE_DUDE_STATE(Name)                                \
  class Name : public BaseCharacterState {                   \
   public:                                                   \
    explicit Name(CharacterStateMachine* machine);           \
    void OnStateEnter() override;                            \
    void OnStateUpdate() override {}                         \
    void OnStateExit() override;                             \
    const char* ClassName() const override { return #Name; } \
  };

URGE_DUDE_STATE(DudeIdleState)
URGE_DUDE_STATE(DudeWalkState)
URGE_DUDE_STATE(DudeAttackState)

#undef URGE_DUDE_STATE
