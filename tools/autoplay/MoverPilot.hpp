#pragma once
// Advice for the level pilot around moving scenery: wait at a gorge's edge until its platform
// docks and walk on, ride standing near the front and walk off as it docks across; wait on the
// bank while a water is too dark (too little lift) to swim across and jump out of.
#include "engine/core/Math.hpp"

class PlayerObject;
class CircleMoveObject;
class Sight;

class MoverPilot {
 public:
  enum class Advice {
    None,  // nothing moving at hand: steer as usual
    Wait,  // stand still
    Walk,  // walk right and do not jump
  };
  // `at` is where the cat is taken to be (ahead of it, for a player whose hand is slow).
  Advice Advise(const PlayerObject& cat, eng::Vec2 at, const Sight& sight) const;

 private:
  static Advice Riding(float here, float at, const CircleMoveObject& platform);
  static Advice AtEdge(eng::Vec2 at, const CircleMoveObject& platform, bool& atEdge);
  static Advice AtWater(eng::Vec2 at, const Sight& sight);
};
