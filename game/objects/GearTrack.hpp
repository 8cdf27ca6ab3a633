#pragma once
// The slot a gear runs in: laid along the gear's path once the gear has started, so a level
// designer only sets the gear's two ends. Looks only.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRenderer.hpp"

class GearMacObject;

class GearTrack : public eng::Component {
 public:
  eng::Ref<GearMacObject> gear;
  eng::Ref<eng::SpriteRenderer> picture;
  float overhang = 0.5f;  // beyond each end, so the wheel sits on the track at its turns

 protected:
  void OnAfterFrame() override;
};
