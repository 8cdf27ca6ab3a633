/*
 * Moves a camera toward a followed object and then holds it inside optional bounds. OnStart,
 * OnAfterFrame and Snap all go through Step, differing only in the time passed and whether damping
 * is skipped. Step works out each axis on its own and writes the position once at the end, leaving
 * z as it was.
 */
#include "engine/render/CameraRig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/time/Time.hpp"

namespace eng {

URGE_COMPONENT(CameraRig)
    .Field("follow", &CameraRig::follow)
    .Field("damping", &CameraRig::damping)
    .Field("orthographicSize", &CameraRig::orthographicSize)
    .Field("offset", &CameraRig::offset)
    .Field("deadZone", &CameraRig::deadZone)
    .Field("confine", &CameraRig::confine)
    .Field("boundsMin", &CameraRig::boundsMin)
    .Field("boundsMax", &CameraRig::boundsMax)
    .Field("snapOnStart", &CameraRig::snapOnStart)
    .Field("camera", &CameraRig::camera);

namespace {

// The natural logarithm of 100: exp(-kLn100) is 0.01, the 1% of the gap left after `damping`
// seconds.
constexpr float kLn100 = 4.60517019f;

float Follow(float from, float to, float deadHalf, float damping, float dt, bool snap) {
  float gap = to - from;
  if (std::fabs(gap) <= deadHalf) return from;
  // Only the part beyond the dead zone is closed: from 0 to 5 with deadHalf 1 the camera heads for
  // 4, leaving the target on the box's edge.
  gap -= gap > 0 ? deadHalf : -deadHalf;
  if (snap || damping <= 0) return from + gap;
  // Exponential decay makes the result independent of the frame rate for a still target. With
  // damping 0.3 and dt 0.02, about 26% of the gap closes.
  return from + gap * (1 - std::exp(-kLn100 * dt / damping));
}

float Confine(float centre, float half, float lo, float hi) {
  // Bounds smaller than the view can't contain it, so it is centred on them. Past this test the
  // clamp's low end is below its high end: 0..20 with half 8 allows 8..12.
  if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
  return std::clamp(centre, lo + half, hi - half);
}

}  // namespace

void CameraRig::SetFollow(Transform* target) { follow = Ref<SceneObject>(target ? &target->object() : nullptr); }

Camera* CameraRig::Target() {
  if (Camera* c = camera.get()) return c;
  if (Camera* c = GetComponent<Camera>()) return c;
  return Camera::Main();
}

void CameraRig::Snap() { Step(0, true); }

// Without snapping, a dt of 0 leaves a damped axis where it is, but size and bounds already apply.
void CameraRig::OnStart() { Step(0, snapOnStart); }

void CameraRig::OnAfterFrame() { Step(Time::deltaTime(), false); }

void CameraRig::Step(float dt, bool snap) {
  Camera* cam = Target();
  if (!cam) return;
  // Must come before view() is read below, or the bounds would be checked against the old size.
  cam->orthographicSize = orthographicSize;
  Transform& t = cam->transform();
  Vec3 pos = t.position();
  if (SceneObject* target = follow.get()) {
    Vec2 goal = target->transform().position().xy() + offset;
    pos.x = Follow(pos.x, goal.x, deadZone.x * 0.5f, damping.x, dt, snap);
    pos.y = Follow(pos.y, goal.y, deadZone.y * 0.5f, damping.y, dt, snap);
  }
  if (confine) {
    Rect visible = cam->view().WorldRect();
    pos.x = Confine(pos.x, visible.w * 0.5f, boundsMin.x, boundsMax.x);
    pos.y = Confine(pos.y, visible.h * 0.5f, boundsMin.y, boundsMax.y);
  }
  t.setPosition(pos);
}

}  // namespace eng
