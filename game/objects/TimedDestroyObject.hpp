#pragma once
// Removes its object a while (game time) after it appears: thrown persimmons and other
// short-lived props that nothing else cleans up.
#include "engine/core/Component.hpp"

class TimedDestroyObject : public eng::Component {
 public:
  float lifeTime = 3;  // seconds; 0 or less keeps the object

 protected:
  void OnCreate() override;
};
