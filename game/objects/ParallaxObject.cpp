/*
 * Recomputes the layer's position from its anchor and the camera each frame, so no error builds
 * up.
 */
#include "objects/ParallaxObject.hpp"

#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/Camera.hpp"

URGE_COMPONENT(ParallaxObject).Field("factor", &ParallaxObject::factor).Field("repeatWidth", &ParallaxObject::repeatWidth);

void ParallaxObject::OnStart() {
  anchor = transform().position().xy();
  OnAfterFrame();
}

void ParallaxObject::OnAfterFrame() {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return;
  eng::Vec2 c = cam->transform().position().xy();
  eng::Vec3 p = transform().position();
  p.x = anchor.x + (c.x - anchor.x) * factor.x;
  p.y = anchor.y + (c.y - anchor.y) * factor.y;
  // Anchor 0, factor 0.5, width 10, camera at 27: 13.5 is 1.35 tiles short, rounded to 1, giving
  // 23.5.
  if (repeatWidth > 0) p.x += std::round((c.x - p.x) / repeatWidth) * repeatWidth;
  transform().setPosition(p);
}
