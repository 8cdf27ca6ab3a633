/*
 * Keeps the parameter names in one place, so that the code setting a flag and the code clearing it
 * use the same text.
 */
#pragma once
// Names of the cat's animator parameters.
class PlayerAnimParam {
 public:
  static constexpr const char* PlayerDir = "Dir";
  // Follows the move speed while walking and is set to 0 on leaving the walk.
  static constexpr const char* PlayerMoveSpeed = "MoveSpeed";
  static constexpr const char* PlayerIsJump = "IsJump";
  static constexpr const char* PlayerIsFall = "IsFall";
  static constexpr const char* PlayerIsGround = "IsGround";
  static constexpr const char* PlayerIsLand = "IsLand";
  static constexpr const char* PlayerIsHurt = "IsHurt";
  static constexpr const char* PlayerIsDead = "IsDead";

  PlayerAnimParam() = delete;
};
