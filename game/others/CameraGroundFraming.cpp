/*
 * Adjusts the camera rig's vertical offset and dead zone when the ground ahead of the cat drops
 * away. OnStart saves the rig's own values; each frame OnFrame samples the ground to the right,
 * and either restores those values or tightens the dead zone and asks OffsetFor for a new offset.
 * It acts only while the rig follows the cat.
 */
#include "others/CameraGroundFraming.hpp"

#include <algorithm>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/CameraRig.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"

struct CameraGroundFramingFields {
  static bool Register() {
    return eng::ComponentDef<CameraGroundFraming>("CameraGroundFraming")
        .Field("lookAhead", &CameraGroundFraming::lookAhead)
        .Field("deepest", &CameraGroundFraming::deepest)
        .Field("controlBand", &CameraGroundFraming::controlBand)
        .Field("headLine", &CameraGroundFraming::headLine)
        .Field("catHeight", &CameraGroundFraming::catHeight)
        .Field("lowGround", &CameraGroundFraming::lowGround)
        .Field("tightDeadZone", &CameraGroundFraming::tightDeadZone);
  }
};
[[maybe_unused]] static const bool registered = CameraGroundFramingFields::Register();

namespace {

constexpr float kStep = 0.75f;  // between the ground samples ahead

}  // namespace

void CameraGroundFraming::OnStart() {
  // Must be saved before OnFrame first overwrites them, as they are what gets restored once the
  // ground is level again.
  if (const auto* rig = GetComponent<eng::CameraRig>()) {
    usualOffset_ = rig->offset.y;
    usualDeadZone_ = rig->deadZone.y;
  }
  started_ = true;
}

float CameraGroundFraming::OffsetFor(float feet, float ground, float size, float deadZoneHeight, float usual) const {
  // The rig lets the view centre sit anywhere within half the dead zone of its goal: bound
  // the goal so that every centre it allows keeps both lines in view.
  float half = deadZoneHeight * 0.5f;
  // The view reaches size below its centre, so this keeps the ground controlBand of the full
  // height above the bottom edge. With ground -4, size 7, controlBand 0.25 and a dead zone of 1 it
  // gives -4 + 3.5 - 0.5 = -1.
  float highestCentre = ground + size * (1 - 2 * controlBand) - half;
  float lowestCentre = feet + catHeight + size * (1 - 2 * headLine) + half;
  float goal = std::min(feet + usual, highestCentre);
  // Both candidates are capped at feet + usual, so the offset returned does not exceed the usual
  // one.
  return std::max(goal, std::min(lowestCentre, feet + usual)) - feet;
}

float CameraGroundFraming::LowestGroundAhead(float x, float feet) {
  static const unsigned solid = eng::layers::Mask({"Ground", "Obstacle", "Collision", "Water"});
  // One query for the row of rays (kept, as it runs every frame).
  origins_.clear();
  // With lookAhead 3 the rays start 0.75, 1.5, 2.25 and 3 to the right, slightly above the feet so
  // that level ground lies below their origin.
  for (float ahead = kStep; ahead <= lookAhead; ahead += kStep) origins_.push_back({x + ahead, feet + 0.2f});
  hits_.resize(origins_.size());
  eng::Physics2D::Raycasts(origins_.data(), hits_.data(), static_cast<int>(origins_.size()), {0, -1}, deepest, solid);
  // Starting from the feet means higher ground does not count, and a ray that finds nothing within
  // deepest leaves the result unchanged.
  float lowest = feet;
  for (const eng::RaycastHit2D& hit : hits_)
    if (hit) lowest = std::min(lowest, hit.point.y);
  return lowest;
}

void CameraGroundFraming::OnFrame() {
  auto* rig = GetComponent<eng::CameraRig>();
  PlayerObject* cat = LevelDataMgr::Instance()->Player();
  if (!started_ || !rig || !cat || rig->follow.get() != &cat->object()) return;
  eng::Vec2 at = cat->transform().position().xy();
  float ground = LowestGroundAhead(at.x, at.y);
  if (at.y - ground < lowGround) {
    rig->offset.y = usualOffset_;
    rig->deadZone.y = usualDeadZone_;
    return;
  }
  // Set before the call below, which reads it back from the rig; the minimum keeps it from growing
  // wider than usual.
  rig->deadZone.y = std::min(tightDeadZone, usualDeadZone_);
  rig->offset.y = OffsetFor(at.y, ground, rig->orthographicSize, rig->deadZone.y, usualOffset_);
}
