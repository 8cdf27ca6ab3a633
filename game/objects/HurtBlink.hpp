#pragma once
// Shows a hurt on the cat: a red flash at once, then the body blinks for the hazards' grace
// time (HitGrace), while the same hazard cannot hurt it again. Looks only: it tints the
// body's picture and leaves everything else alone.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class SpriteRenderer;
}
class PlayerObject;

class HurtBlink : public eng::Component {
 public:
  eng::Ref<PlayerObject> player;  // none: the one on the parent
  float flash = 0.12f;            // seconds of the red flash
  float period = 0.16f;           // seconds of one blink, shown and faded

 protected:
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  eng::Ref<eng::SpriteRenderer> sprite_;
  bool tinted_ = false;
};
