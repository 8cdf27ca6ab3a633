#pragma once
// Shows a hurt on the HUD: the meter's bar swells and glows red for a moment after the cat
// was hurt, then settles. Reads the level's cat every frame, so a new cat after a restart
// pulses too. Looks only.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Image;
}

class HurtPulse : public eng::Component {
 public:
  eng::Ref<eng::Image> glow;  // tinted red during the pulse; none: no tint
  float seconds = 0.45f;
  float swell = 0.14f;  // extra scale at the pulse's peak
  eng::Color glowColor{1, 0.35f, 0.3f, 1};

  bool Pulsing() const { return pulsing_; }

 protected:
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  eng::Vec2 restScale_{1, 1};
  eng::Color restColor_ = eng::Color::White();
  bool pulsing_ = false;
};
