#pragma once
// A little trot for the cat's body while it walks on the ground in its idle pose (the walk
// cycle belongs to the special status): the body hops in step with the distance covered and
// rocks a little, and settles back when the cat stops, leaves the ground or takes another
// pose. Looks only: it moves the picture, never the body that collides. It runs after the
// animator (list it after the Animator), on top of the pose the animator has set.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Animator;
}
class PlayerObject;

class TrotBob : public eng::Component {
 public:
  eng::Ref<PlayerObject> player;     // none: the one on the parent
  eng::Ref<eng::Animator> animator;  // none: the one on this object
  float stride = 0.45f;              // world units covered per hop
  float height = 0.07f;              // of a hop, world units
  float rock = 4;                    // degrees each way
  float minSpeed = 0.5f;             // slower than this counts as standing

 protected:
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  bool Trotting(const PlayerObject& cat) const;
  eng::Vec2 applied_;  // the offset added last frame
  eng::Vec3 written_;  // the position set last frame
  float phase_ = 0;    // 0..1 through the current hop
  float weight_ = 0;   // 0 standing .. 1 trotting, eased
};
