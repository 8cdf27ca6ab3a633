#pragma once
// Advice for the level pilot around moving scenery: wait at a gorge's edge until its platform
// docks and walk on, ride standing near the front and walk off as it docks across; wait on the
// bank while a water is too dark (too little lift) to swim across and jump out of.
class PlayerObject;
class CircleMoveObject;

class MoverPilot {
 public:
  enum class Advice {
    None,  // nothing moving at hand: steer as usual
    Wait,  // stand still
    Walk,  // walk right and do not jump
  };
  Advice Advise(const PlayerObject& cat) const;

 private:
  static Advice Riding(const PlayerObject& cat, const CircleMoveObject& platform);
  static Advice AtEdge(const PlayerObject& cat, const CircleMoveObject& platform, bool& atEdge);
  static Advice AtWater(const PlayerObject& cat);
};
