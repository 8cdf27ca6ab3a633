#pragma once
// Input and flags shared by the commands, the movement code, the cat and its states.
#include "engine/core/Math.hpp"

class PlayerMoveData {
 public:
  eng::Vec2 MoveInput{};
  float MoveSpeed = 0;
  bool IsAttackTrigger = false;
  bool IsJumpTrigger = false;
  bool IsUp = false;
  bool IsGrounded = false;
};
