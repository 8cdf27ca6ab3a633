#pragma once
// The cat: its urge value, special status, final action and death, and every frame its state
// machine, movement and ground check.
#include <memory>

#include "anim/CharacterStateMachine.hpp"
#include "data/PhysicData.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "objects/BaseObject.hpp"
#include "objects/HitGrace.hpp"

class PlayerObject : public BaseObject {
 public:
  float lastUseFinalTime = 0;
  float finalCd = 1;
  eng::Ref<eng::SceneObject> Particle_Sp;
  bool IsDead = false;
  bool debugGroundCheck = true;
  float groundCheckRadius = 0.05f;
  float jumpCd = 0.5f;
  float lastJumpTime = 0;
  // Owned here and null until it is built, so TrotBob tests it before reading MoveData.
  std::unique_ptr<CharacterStateMachine> StateMachine;
  ::PhysicData PhysicData;
  eng::Ref<eng::Animator> animator;
  bool IsSp = false;
  float CurValue = 0;
  float CurValuePlusSpeed = 0;
  float ValuePlusModifier = 1;

  // May be null; the frog and TrotBob both check it before use. The cat keeps the reference,
  // callers just borrow it.
  eng::RigidBody2D* R2d() const { return r2d.get(); }
  bool IsSpStatus() const { return IsSp; }
  float CurValueProcess() const;

  void Init() override;
  void AddValue(float value);
  // A hazard's hit (frog, gear, bone, trap): AddValue once per touch, see HitGrace. False when
  // the same hazard hurt the cat within the grace time; it then does nothing else either.
  bool TakeHit(eng::Component& source, float value);
  // Game seconds since the cat was last hurt; large before its first hurt.
  float SinceHurt() const;
  void SetHurt();
  void SetDead();
  void SetSpecial();
  void FinalEffect();
  void DeadOverAnim();

 protected:
  void OnFrame() override;

 private:
  void Move();
  void Jump();
  void CheckIsGrounded();
  void Die();
  float MaxValue() const;
  bool InTutorial() const;
  void Say(const std::string& line, eng::Color color, float secondsPerChar);

  eng::Ref<eng::RigidBody2D> r2d;
  HitGrace hitGrace;
  float hurtAt = -1e9f;
};
