/*
 * Shuttles a platform between two world points and drags its riders along sideways. Init settles
 * the two ends; in each frame OnFrame stores the old position before Move takes its step, and
 * OnAfterFrame then shifts the riders by the horizontal difference. The trigger callbacks keep the
 * rider list that this last step walks.
 */
#include "objects/items/CircleMoveObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "engine/time/Time.hpp"

// The registered fields are private, so a struct the class names as friend has to take their
// addresses.
struct CircleMoveObjectFields {
  static bool Register() {
    return ItemComponent<CircleMoveObject>("CircleMoveObject")
        .Field("StartPos", &CircleMoveObject::StartPos)
        .Field("EndPos", &CircleMoveObject::EndPos)
        .Field("MoveSpeed", &CircleMoveObject::MoveSpeed);
  }
};
[[maybe_unused]] static const bool registered = CircleMoveObjectFields::Register();

namespace {

constexpr float kTurnDistance = 0.3f;
// A platform dropped into a map as it is shuttles from there to this far right of it.
constexpr eng::Vec2 kUnsetEndOffset{3, 0};

bool same(eng::Vec2 a, eng::Vec2 b) {
  eng::Vec2 d = a - b;
  return eng::Vec2::Dot(d, d) < 1e-10f;
}

}  // namespace

void CircleMoveObject::Init() {
  // Read before the platform is moved, because an end the map leaves out is derived from it: with
  // both left out and the platform placed at (2, 1), the path runs from (2, 1) to (5, 1).
  eng::Vec2 placed = transform().position().xy();
  StartPos = OrFromPlacement(StartPos, placed, {0, 0});
  EndPos = OrFromPlacement(EndPos, placed, kUnsetEndOffset);
  transform().setPosition({StartPos.x, StartPos.y, 0});
  TargetPos = EndPos;
  _previousPosition = transform().position().xy();
}

void CircleMoveObject::OnFrame() {
  _previousPosition = transform().position().xy();
  Move();
}

void CircleMoveObject::Move() {
  eng::Vec3 p = transform().position();
  // Turning uses up the whole frame: the platform stands still, is not snapped onto the end, and
  // sets off for the other end on the next frame.
  if (eng::Vec2::Distance(p.xy(), TargetPos) < kTurnDistance) {
    TargetPos = same(TargetPos, StartPos) ? EndPos : StartPos;
    return;
  }
  eng::Vec3 d = eng::Vec3{TargetPos.x, TargetPos.y, 0} - p;
  float len = d.Length();
  eng::Vec3 dir = len > 0.00001f ? d * (1.0f / len) : eng::Vec3{};
  // Along the platform's own axes, as a translate in local space does.
  float a = transform().rotation() * eng::kDegToRad, c = std::cos(a), s = std::sin(a);
  eng::Vec3 step = dir * (eng::Time::deltaTime() * MoveSpeed);
  transform().Translate({c * step.x - s * step.y, s * step.x + c * step.y, step.z});
}

void CircleMoveObject::OnTriggerBegin(eng::Collider2D& other) {
  ItemBaseObject::OnTriggerBegin(other);
  eng::SceneObject* rider = &other.object();
  // An object with several colliders can enter more than once but must be listed once, or it would
  // be shifted twice per frame.
  if (std::none_of(_riders.begin(), _riders.end(), [&](const auto& r) { return r.get() == rider; })) _riders.emplace_back(rider);
}

void CircleMoveObject::OnTriggerEnd(eng::Collider2D& other) {
  ItemBaseObject::OnTriggerEnd(other);
  eng::SceneObject* rider = &other.object();
  std::erase_if(_riders, [&](const auto& r) { return r.get() == rider; });
}

void CircleMoveObject::OnAfterFrame() {
  float dx = transform().position().x - _previousPosition.x;
  if (dx * dx < 1e-10f) return;
  // Walks backwards so that erasing a destroyed rider does not shift the ones still to be visited.
  for (size_t i = _riders.size(); i-- > 0;) {
    eng::SceneObject* rider = _riders[i].get();
    if (!rider) {
      _riders.erase(_riders.begin() + static_cast<long>(i));
      continue;
    }
    rider->transform().Translate({dx, 0, 0});
  }
}
