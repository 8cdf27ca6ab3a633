#pragma once
// A stone: a plain obstacle that answers no contact.
#include "objects/items/ItemBaseObject.hpp"

class StoneObject : public ItemBaseObject {
 public:
  void ExcuteEffect(BaseObject* /*obj*/) override {}
};
