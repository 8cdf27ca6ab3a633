#pragma once
// On the menu scene: frame-rate settings, the menu panel and the menu music.
#include "engine/core/Component.hpp"

class Main : public eng::Component {
 protected:
  void OnStart() override;
};
