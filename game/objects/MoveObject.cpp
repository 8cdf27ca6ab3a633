/*
 * Moves an object along a straight line in steps of speed times frame time and restarts it at the
 * far end. Start-up settles both end points before the first step; after that the private position
 * helpers keep every read and write in the same space, world or local.
 */
#include "objects/MoveObject.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/time/Time.hpp"
#include "objects/PlacedDefault.hpp"

// A friend of MoveObject, so it can register private fields.
struct MoveObjectFields {
  static bool Register() {
    return eng::ComponentDef<MoveObject>("MoveObject")
        .Field("InitPos", &MoveObject::InitPos)
        .Field("FinalPos", &MoveObject::FinalPos)
        .Field("MoveSpeed", &MoveObject::MoveSpeed)
        .Field("UseLocalPosition", &MoveObject::UseLocalPosition)
        .Field("ReachThreshold", &MoveObject::ReachThreshold)
        .Field("AutoStart", &MoveObject::AutoStart)
        .Method("StartMoving", &MoveObject::StartMoving)
        .Method("StopMoving", &MoveObject::StopMoving)
        .Method("ResetToInit", &MoveObject::ResetToInit);
  }
};
[[maybe_unused]] static const bool registered = MoveObjectFields::Register();

namespace {
// A mover dropped into a map as it is slides this far right of where it was placed.
constexpr eng::Vec3 kUnsetFinalOffset{5, 0, 0};
}  // namespace

void MoveObject::StartMoving() {
  if (MoveSpeed > 0) _isMoving = true;
}

void MoveObject::StopMoving() { _isMoving = false; }

void MoveObject::ResetToInit() { Place(InitPos); }

// Zero or less stops the mover; a later positive speed does not restart it, StartMoving does.
void MoveObject::SetSpeed(float speed) {
  MoveSpeed = speed;
  if (speed <= 0) _isMoving = false;
}

eng::Vec3 MoveObject::Position() const { return UseLocalPosition ? transform().localPosition() : transform().position(); }

void MoveObject::Place(eng::Vec3 p) {
  if (UseLocalPosition) transform().setLocalPosition(p);
  else transform().setPosition(p);
}

void MoveObject::OnStart() {
  // Read before Place moves the object, as both ends may derive from it: placed at x 2 with
  // neither given, it runs from 2 to 7.
  eng::Vec3 placed = Position();
  InitPos = OrFromPlacement(InitPos, placed, {0, 0, 0});
  FinalPos = OrFromPlacement(FinalPos, placed, kUnsetFinalOffset);
  Place(InitPos);
  _isMoving = AutoStart && MoveSpeed > 0;
}

void MoveObject::OnFrame() {
  if (!_isMoving || MoveSpeed <= 0) return;
  eng::Vec3 p = Position();
  eng::Vec3 d = FinalPos - p;
  float remaining = d.Length(), step = MoveSpeed * eng::Time::deltaTime();
  // Never overshoots: a step of 0.06 with 0.04 remaining lands exactly on FinalPos.
  p = remaining == 0 || remaining <= step ? FinalPos : p + d * (step / remaining);
  Place(p);
  if (eng::Vec3::Distance(p, FinalPos) <= ReachThreshold) Place(InitPos);
}
