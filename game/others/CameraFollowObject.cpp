/*
 * Flies a marker through its waypoints, one index at a time, and raises IsReach at the last. Each
 * frame either moves towards the current waypoint or, when close enough, advances without moving.
 */
#include "others/CameraFollowObject.hpp"

#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"

URGE_COMPONENT(CameraFollowObject)
    .Field("TargetPosList", &CameraFollowObject::TargetPosList)
    .Field("MoveSpeed", &CameraFollowObject::MoveSpeed)
    .Field("IsReach", &CameraFollowObject::IsReach);

void CameraFollowObject::OnStart() {
  // Overrides any value loaded for IsReach, so the flight starts from the first waypoint.
  IsReach = false;
  index = 0;
  if (TargetPosList.empty()) {
    // Nothing to fly over: hand the camera to the cat at once rather than leave it stuck.
    eng::LogError(object().path() + ": the camera path has no waypoints");
    IsReach = true;
  }
}

void CameraFollowObject::OnFrame() {
  if (TargetPosList.empty()) return;
  const int last = static_cast<int>(TargetPosList.size()) - 1;
  eng::Vec2 w = TargetPosList[index];
  eng::Vec3 p = transform().position();
  // Only x and y count. Heading for (10, 0) along the x axis, the marker moves on to the next
  // waypoint from x = 8.
  if (!IsReach && eng::Vec2::Distance(p.xy(), w) > kReachDistance) {
    eng::Vec3 to{w.x - p.x, w.y - p.y, -p.z};
    float length = to.Length();
    eng::Vec3 dir = length > 0.00001f ? to * (1 / length) : eng::Vec3{};
    transform().Translate(dir * (MoveSpeed * eng::Time::deltaTime()));
    return;
  }
  if (index < last) ++index;
  else if (!IsReach) IsReach = true;
}
