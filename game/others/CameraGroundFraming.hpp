#pragma once
// Keeps the ground ahead of the cat above the on-screen controls: when the cat stands or jumps
// high over the ground it is heading for (a plank, a ledge, a gorge's rim), the camera frames
// lower, so what waits down there (a locked door, a raft coming in, a trap) shows above the
// thumbs' band, while the cat's head stays below the HUD. Sits beside the camera rig it steers
// and only touches the rig's vertical offset and dead zone (tight while it frames low).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/Physics2D.hpp"

namespace eng {
class CameraRig;
}

class CameraGroundFraming : public eng::Component {
 public:
  float lookAhead = 12;        // world units of ground ahead of the cat that must show
  float deepest = 6;           // ground further below the cat than this is a pit, not a floor
  float controlBand = 0.33f;   // screen height fraction from the bottom the ground stays above
  float headLine = 0.8f;       // fraction from the bottom the cat's head stays below
  float catHeight = 1.0f;      // world units from the cat's feet to its head
  float lowGround = 1.0f;      // ground ahead this far below the feet is framed for
  float tightDeadZone = 0.6f;  // the rig's dead zone height meanwhile

  // The rig offset's height for a cat at `feet` over ground whose lowest point ahead is `ground`,
  // with the rig's orthographic size and dead zone height; `usual` is the level's own offset.
  float OffsetFor(float feet, float ground, float orthographicSize, float deadZoneHeight, float usual) const;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  friend struct CameraGroundFramingFields;
  float LowestGroundAhead(float x, float feet);
  std::vector<eng::Vec2> origins_;
  std::vector<eng::RaycastHit2D> hits_;
  float usualOffset_ = 0;
  float usualDeadZone_ = 0;
  bool started_ = false;
};
