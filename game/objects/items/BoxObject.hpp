#pragma once
// A box: a contact only writes what hit it to the log.
#include "objects/items/ItemBaseObject.hpp"

class BoxObject : public ItemBaseObject {
 public:
  void ExcuteEffect(BaseObject* obj) override;
};
