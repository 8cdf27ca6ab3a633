#pragma once
// Steers the cat through a level with the HUD's buttons: holds "right" and taps "jump" before
// walls, gaps and traps, or when it stops making headway. Good enough to win the shipped
// levels; its input is recorded, so a win becomes a replay. Given a limited sight and a
// reaction time, it plays as a first-time player would: it only knows what the screen shows,
// and judges from where the cat will be when its input lands.
#include <functional>
#include <vector>

#include "MoverPilot.hpp"
#include "Sight.hpp"
#include "engine/input/InputScript.hpp"

class PlayerObject;

class LevelPilot {
 public:
  using Emit = std::function<void(eng::ScriptEvent)>;

  explicit LevelPilot(Sight sight = Sight::Everything(), float reaction = 0) : sight_(sight), reaction_(reaction) {}
  // A new level (or a restart): forget what the last one did.
  void Reset();
  // Decides this frame's input for `cat`, which is alive and controllable.
  void Steer(const PlayerObject& cat, long frame, float fps, const Emit& emit);

 private:
  bool WallAhead(eng::Vec2 at) const;
  bool GapAhead(eng::Vec2 at) const;
  bool TrapAhead(eng::Vec2 at) const;
  bool Stuck(float fps) const;

  Sight sight_;
  float reaction_;
  float lead_ = 0;  // how far the cat walks before the input lands
  MoverPilot movers_;
  bool holdingRight_ = false;
  long lastJump_ = -100000;
  std::vector<float> recentX_;
};
