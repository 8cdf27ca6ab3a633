#pragma once
// A spring: throws the cat upward and plays its own "On" animation.
#include "engine/anim/Animator.hpp"
#include "engine/core/Ref.hpp"
#include "objects/items/ItemBaseObject.hpp"

class JumpObject : public ItemBaseObject {
 public:
  float AddJumpForce = 5;
  eng::Ref<eng::Animator> anim;

  void ExcuteEffect(BaseObject* obj) override;
};
