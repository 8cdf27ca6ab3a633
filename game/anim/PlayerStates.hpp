#pragma once
// The cat's seven animation states.
#include "anim/BaseCharacterState.hpp"

class CharacterStateMachine;

#define URGE_PLAYER_STATE(Name)                   \
  class Name : public BaseCharacterState {        \
   public:                                        \
    explicit Name(CharacterStateMachine* machine); \
    void OnStateEnter() override;                 \
    void OnStateUpdate() override;                \
    void OnStateExit() override;                  \
    const char* ClassName() const override { return #Name; }

URGE_PLAYER_STATE(IdleState)
};

URGE_PLAYER_STATE(WalkState)
};

URGE_PLAYER_STATE(JumpState)
};

URGE_PLAYER_STATE(FallState)
};

URGE_PLAYER_STATE(LandState)
  float enterTime = 0;
  float cdTime = 0.2f;
};

URGE_PLAYER_STATE(HurtState)
  float enterTime = 0;
  float cdTime = 0.2f;
};

URGE_PLAYER_STATE(DeadState)
};

#undef URGE_PLAYER_STATE
