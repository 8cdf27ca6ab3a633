#include "objects/GearTrack.hpp"

#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "objects/items/GearMacObject.hpp"

URGE_COMPONENT(GearTrack)
    .Field("gear", &GearTrack::gear)
    .Field("picture", &GearTrack::picture)
    .Field("overhang", &GearTrack::overhang);

void GearTrack::OnAfterFrame() {
  // The gear's ends are world positions only after its start-up, which runs before the
  // first frame's updates.
  GearMacObject* g = gear.get();
  eng::SpriteRenderer* p = picture.get();
  if (!g || !p) return;
  setEnabled(false);
  eng::Vec2 a = g->startPos(), b = g->endPos();
  eng::Vec2 mid = (a + b) * 0.5f;
  eng::Vec2 d = b - a;
  object().transform().setPosition({mid.x, mid.y, object().transform().position().z});
  object().transform().setRotation(std::atan2(d.y, d.x) / eng::kDegToRad);
  p->size.x = d.Length() + 2 * overhang;
}
