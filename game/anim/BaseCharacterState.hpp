#pragma once
// One animation state of a character; a state is a new object for every switch.
#include <string>

class CharacterStateMachine;

class BaseCharacterState {
 public:
  BaseCharacterState(CharacterStateMachine* stateMachine, std::string animName)
      : stateMachine(stateMachine), animName(std::move(animName)) {
    ++live;
  }
  virtual ~BaseCharacterState() { --live; }
  BaseCharacterState(const BaseCharacterState&) = delete;
  BaseCharacterState& operator=(const BaseCharacterState&) = delete;

  // States in existence, of every machine: flat over a level when nothing piles up.
  static int LiveCount() { return live; }

  virtual void OnStateEnter() = 0;
  virtual void OnStateUpdate() = 0;
  virtual void OnStateExit() = 0;

  // The state's class name (the state dump reports it).
  virtual const char* ClassName() const = 0;

 protected:
  CharacterStateMachine* stateMachine;
  std::string animName;

 private:
  static inline int live = 0;  // main thread only
};
