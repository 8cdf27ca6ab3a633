#pragma once
// Base of the cat and of every level item: set-up in Init, run once before the first frame.
#include "engine/core/Component.hpp"

class BaseObject : public eng::Component {
 public:
  virtual void Init() {}

 protected:
  void OnStart() override { Init(); }
};
