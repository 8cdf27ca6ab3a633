#pragma once
// A roadside toilet: it says the meter is reset, but leaves the urge value as it is.
#include "objects/items/ItemBaseObject.hpp"

class ToiletObject : public ItemBaseObject {
 public:
  void ExcuteEffect(BaseObject* obj) override;
};
