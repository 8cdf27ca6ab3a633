#pragma once
// Fits a body of water to the area a map gives it (Size, centred on the object): the trigger
// collider of the buoyancy effector, the tinted body picture below the surface, and a row of
// surface tiles that sway gently and take the body's tint (RiverObject colours the body).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class WaterAreaObject : public eng::Component {
 public:
  eng::Vec2 Size{4, 2};
  eng::Ref<eng::BoxCollider2D> area;
  eng::Ref<eng::SpriteRenderer> body;
  std::string surfaceSprite = "Art/Items/water_top";
  float surfaceHeight = 0.48f;  // of the surface row; its tiles are about as wide
  float swayWidth = 0.08f;      // how far the surface rolls either way
  float swayPeriod = 3;         // seconds

  float SurfaceTop() const;  // world y of the water's top

 protected:
  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  std::vector<eng::Ref<eng::SpriteRenderer>> tiles_;
  float tileWidth_ = 0;
  float time_ = 0;
};
