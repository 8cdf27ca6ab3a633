#pragma once
// Water whose lift slowly rises and falls: the phase runs from 0 to 1 and back at IntervalSp
// per second, the picture's colour moves from startColor to endColor with it, and the
// buoyancy effector's density from maxFloat down to minFloat.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class SpriteRenderer;
class BuoyancyEffector2D;
}  // namespace eng

class RiverObject : public eng::Component {
 public:
  RiverObject();

  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  float IntervalSp = 0.05f;
  eng::Ref<eng::BuoyancyEffector2D> effector;

  float phase() const { return currentFloat; }
  eng::Color startColour() const { return startColor; }
  eng::Color endColour() const { return endColor; }

 protected:
  void OnFrame() override;

 private:
  friend struct RiverObjectFields;
  float currentFloat = 0;
  float minFloat = 0;
  float maxFloat = 6;
  eng::Color startColor;
  eng::Color endColor;
};
