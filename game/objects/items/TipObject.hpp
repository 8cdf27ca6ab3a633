#pragma once
// A hint: the cat says the hint text in its speech bubble, with a meow.
#include <string>

#include "objects/items/ItemBaseObject.hpp"

class TipObject : public ItemBaseObject {
 public:
  std::string content;

  void ExcuteEffect(BaseObject* obj) override;

 protected:
  // Staying in or leaving the hint's area does nothing.
  void OnTriggerStay(eng::Collider2D& /*other*/) override {}
  void OnTriggerEnd(eng::Collider2D& /*other*/) override {}
};
