#pragma once
// On the first scene: applies the saved frame rate and opens the story (first run) or the menu.
#include "engine/core/Component.hpp"

class InitMain : public eng::Component {
 protected:
  void OnCreate() override;
};
