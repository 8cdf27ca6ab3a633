#pragma once
// The cat's movement parameters; the special status changes the two modifiers.
class PhysicData {
 public:
  float MoveSpeedModifer = 1;
  float JumpForceModifer = 1;
  float MoveSpeed() const { return BaseMoveSpeed * MoveSpeedModifer; }
  float JumpForce() const { return JumpForceModifer * BaseJumpForce; }

  // Tuned on the cat's template.
  float BaseMoveSpeed = 3;
  float BaseJumpForce = 5;
};
