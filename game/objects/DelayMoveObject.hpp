#pragma once
// Removes its object 5 seconds of game time after the level starts (a pause holds the count).
#include "engine/core/Component.hpp"

class DelayMoveObject : public eng::Component {
 public:
  static constexpr float kDelay = 5;

 protected:
  void OnStart() override;
};
