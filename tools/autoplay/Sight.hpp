#pragma once
// What a player can see of the level: the part of the world the camera shows, less what the
// on-screen controls cover. The shipped-route pilot sees everything; the reacting player only
// what this lets through, refreshed once a frame.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/View.hpp"

class Sight {
 public:
  // Sees the whole level (no camera needed).
  static Sight Everything() { return Sight(false); }
  // Sees what the main camera shows around the controls.
  static Sight Screen() { return Sight(true); }

  // Reads the camera and the controls for this frame.
  void Look();
  bool Sees(eng::Vec2 world) const;
  bool limited() const { return limited_; }

 private:
  explicit Sight(bool limited) : limited_(limited) {}
  bool limited_;
  bool looking_ = false;
  eng::View view_;
  eng::Rect shown_;                 // world units, lower-left corner
  std::vector<eng::Rect> covered_;  // screen pixels
};
