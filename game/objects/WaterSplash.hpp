#pragma once
// Something falling into the water splashes: a spray of drops where it broke the surface
// and the sound "水花". Only a fall splashes, not a cat bobbing back in after floating up,
// and the same body splashes again only after a short while.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class ParticleEmitter;
}
class WaterAreaObject;

class WaterSplash : public eng::Component {
 public:
  eng::Ref<eng::ParticleEmitter> spray;  // a child emitter that does not play by itself
  int drops = 14;
  float quiet = 0.6f;         // seconds before the same body splashes again
  float minFallSpeed = 2.5f;  // world units per second downwards, at least

 protected:
  void OnTriggerBegin(eng::Collider2D& other) override;

 private:
  eng::Ref<eng::Component> last_;  // the body that splashed last
  float lastAt_ = -1e9f;
};
