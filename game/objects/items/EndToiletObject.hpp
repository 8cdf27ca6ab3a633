#pragma once
// The goal of a level: wins it. With a next level, that level is unlocked and the result
// panel shows the win; after the last level the closing story follows.
#include "objects/items/ItemBaseObject.hpp"

class EndToiletObject : public ItemBaseObject {
 public:
  void ExcuteEffect(BaseObject* obj) override;
};
