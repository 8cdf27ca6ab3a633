#pragma once
// The marker the level camera follows during the opening flight: it travels through its
// waypoints in order and sets IsReach at the last one, which hands the camera to the cat.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class CameraFollowObject : public eng::Component {
 public:
  static constexpr float kReachDistance = 2;

  std::vector<eng::Vec2> TargetPosList;  // world positions, in travel order
  float MoveSpeed = 8;                   // world units per second
  bool IsReach = false;

  int CurrentIndex() const { return index; }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  int index = 0;
};
