#pragma once
// A background layer with depth: it follows the world camera by a factor (0: part of the
// level, 1: moves with the camera as if infinitely far), measured from its placed position,
// so it sits exactly where it was placed when the camera looks at that spot. With a repeat
// width its children tile sideways and the layer jumps by whole tiles to stay in view.
// Runs after the frame updates; place it after the camera in the scene so it sees the
// camera's position of this frame.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class ParallaxObject : public eng::Component {
 public:
  eng::Vec2 factor{0.5f, 0.5f};
  float repeatWidth = 0;  // 0: no repeat

 protected:
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  eng::Vec2 anchor;
};
