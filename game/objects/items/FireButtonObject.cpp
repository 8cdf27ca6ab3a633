/*
 * Puts out a list of fires at the first touch and then stays spent. Touches arrive as trigger
 * contacts or from the kinematic scan of each physics step; both go through OnTriggerBegin, where
 * IsActive lets only the first one pass.
 */
#include "objects/items/FireButtonObject.hpp"

#include "framework/music/MusicMgr.hpp"

[[maybe_unused]] static const bool registered = ItemComponent<FireButtonObject>("FireButtonObject")
                                                    .Field("FireObjectsList", &FireButtonObject::FireObjectsList)
                                                    .Field("anim", &FireButtonObject::anim);

void FireButtonObject::Init() { IsActive = true; }

void FireButtonObject::OnStart() {
  ItemBaseObject::OnStart();
  area_ = KinematicPresses::TriggerArea(object());
}

void FireButtonObject::OnPhysicsStep() {
  const eng::Collider2D* area = area_.get();
  if (!IsActive || !area) return;
  // Departures need no answer, since leaving does not re-arm the switch.
  kinematic_.Scan(
      *area, [this](eng::Collider2D& c) { OnTriggerBegin(c); }, [](eng::Collider2D&) {});
}

void FireButtonObject::OnTriggerBegin(eng::Collider2D& other) {
  if (IsActive) ExcuteEffect(other.object().GetComponent<BaseObject>());
}

void FireButtonObject::ExcuteEffect(BaseObject* /*obj*/) {
  // Remembered before disarming, so that a direct call on a spent switch puts the fires out again
  // without repeating the sounds.
  bool wasArmed = IsActive;
  IsActive = false;
  for (const eng::Ref<FireObject>& fire : FireObjectsList)
    if (FireObject* f = fire.get()) f->SetDmg(false);
  if (eng::Animator* a = anim.get()) a->SetBool("IsSpent", true);
  if (wasArmed) {
    MusicMgr::Instance()->PlaySound("开关", false, false);
    MusicMgr::Instance()->PlaySound("熄灭", false, false);
  }
}
