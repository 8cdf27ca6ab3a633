#pragma once
// A trap: raises the cat's urge value and throws it up, straight or up-left.
#include "objects/items/ItemBaseObject.hpp"

class TrapObject : public ItemBaseObject {
 public:
  float addValue = 10;
  float addForce = 100;

  void ExcuteEffect(BaseObject* obj) override;

 protected:
  void OnTriggerEnd(eng::Collider2D& /*other*/) override {}
};
