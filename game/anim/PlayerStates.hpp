#pragma once
// The cat's seven animation states.
#include <string>
#include <utility>

#include "anim/BaseCharacterState.hpp"

class CharacterStateMachine;

#define URGE_PLAYER_STATE(Name)                    \
  class Name : public BaseCharacterState {         \
   public:                                         \
    explicit Name(CharacterStateMachine* machine); \
    void OnStateEnter() override;                  \
    void OnStateUpdate() override;                 \
    void OnStateExit() override;                   \
    const char* ClassName() const override { return #Name; }

URGE_PLAYER_STATE(IdleState)
}
;

URGE_PLAYER_STATE(WalkState)
}
;

URGE_PLAYER_STATE(JumpState)
}
;

URGE_PLAYER_STATE(FallState)
}
;

// A state that holds its animation flag for cdTime seconds of game time, then returns to idle.
class TimedState : public BaseCharacterState {
 public:
  TimedState(CharacterStateMachine* machine, std::string animName, const char* flag, const char* sound)
      : BaseCharacterState(machine, std::move(animName)), flag(flag), sound(sound) {}
  void OnStateEnter() override;
  void OnStateUpdate() override;
  void OnStateExit() override;

 protected:
  // True when the state may end before its time is up.
  virtual bool EndsEarly() const { return false; }
  float enterTime = 0;
  float cdTime = 0.2f;

 private:
  const char* flag;
  const char* sound;
};

// Ends early when the player steers.
class LandState : public TimedState {
 public:
  explicit LandState(CharacterStateMachine* machine);
  const char* ClassName() const override { return "LandState"; }

 protected:
  bool EndsEarly() const override;
};

class HurtState : public TimedState {
 public:
  explicit HurtState(CharacterStateMachine* machine);
  const char* ClassName() const override { return "HurtState"; }
};

URGE_PLAYER_STATE(DeadState)
}
;

#undef URGE_PLAYER_STATE
