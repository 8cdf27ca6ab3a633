#pragma once
// The cat's spawn point in a level: makes the cat from its template where it stands.
#include <string>

#include "engine/core/Component.hpp"

class CharacterPosObject : public eng::Component {
 public:
  std::string PlayerObj;  // resources path of the cat's template

 protected:
  void OnCreate() override;
};
