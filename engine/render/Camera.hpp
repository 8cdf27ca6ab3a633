#pragma once
// The world camera: an orthographic view centred on its object's position. When several
// cameras are live, the one with the highest priority (then the first enabled) shows the world.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/View.hpp"

namespace eng {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  Color backgroundColor{0.16f, 0.18f, 0.22f, 1};
  int priority = 0;

  ~Camera() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The camera that shows the world, or nullptr.
  static Camera* Main();

  View view() const;  // for the current output size
  // Output pixels (origin top-left, y down) to and from world units, through view().
  Vec2 WorldToScreen(Vec2 world) const { return view().WorldToScreen(world); }
  Vec2 ScreenToWorld(Vec2 screen) const { return view().ScreenToWorld(screen); }
};

}  // namespace eng
