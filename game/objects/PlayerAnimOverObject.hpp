#pragma once
// On the object that plays the cat's animations: the death animation's last frame calls Dead.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class PlayerObject;

class PlayerAnimOverObject : public eng::Component {
 public:
  eng::Ref<PlayerObject> playerAnim;
  void Dead();
};
