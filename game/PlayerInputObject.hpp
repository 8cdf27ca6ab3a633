#pragma once
// A keyboard character controller on its own: the "Horizontal" axis accelerates and slows a
// 2D or 3D rigid body in the physics step; space charges a jump (longer hold, higher jump,
// firing by itself at full charge), with several jumps in the air refilled on landing on
// objects tagged "Ground".
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collision3D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/physics/RigidBody3D.hpp"

class PlayerInputObject : public eng::Component, public eng::Collision3DListener {
 public:
  float maxSpeed = 5;
  float acceleration = 20;
  float deceleration = 30;
  bool useRigidbody2D = false;
  int maxJumps = 2;
  float minJumpVelocity = 5;
  float maxJumpVelocity = 12;
  float maxJumpHoldTime = 0.5f;

  // Clamps the tuning values into their ranges; run when the component is created.
  void OnValidate();

  int JumpsLeft() const { return jumpsLeft; }
  bool IsChargingJump() const { return isChargingJump; }
  int GroundContacts2D() const { return groundContacts2D; }
  int GroundContacts3D() const { return groundContacts3D; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollisionBegin(const eng::Collision2D& contact) override;
  void OnCollisionEnd(const eng::Collision2D& contact) override;
  void OnCollisionBegin3D(const eng::Collision3D& contact) override;
  void OnCollisionEnd3D(const eng::Collision3D& contact) override;

 private:
  void ApplyJumpVelocity(float verticalVelocity);
  float ChooseAccel(float currentVel, float targetVel) const;
  void OnBecameGrounded();
  void OnLostGround() {}  // leaving the ground changes nothing; kept for symmetry
  void GroundBegan(int& contacts, const eng::SceneObject& other);
  void GroundEnded(int& contacts, const eng::SceneObject& other);

  eng::Ref<eng::RigidBody3D> rb;
  eng::Ref<eng::RigidBody2D> rb2d;
  float inputX = 0;
  int jumpsLeft = 0;
  bool isChargingJump = false;
  float jumpHoldTimer = 0;
  bool autoJumpedOnHold = false;
  int groundContacts3D = 0;
  int groundContacts2D = 0;
};
