/*
 * Keeps the target gear switched off while at least one collider is on the button. Contacts arrive
 * both from the trigger callbacks and from the kinematic scan in the physics step, and both routes
 * end in Press and Leave, which share onIt_. Once that list runs empty, in Leave or in OnFrame,
 * Release undoes the press.
 */
#include "objects/items/ButtonMacObject.hpp"

#include <algorithm>

#include "engine/physics/Collider2D.hpp"
#include "framework/music/MusicMgr.hpp"

[[maybe_unused]] static const bool registered = ItemComponent<ButtonMacObject>("ButtonMacObject")
                                                    .Required("target", &ButtonMacObject::target)
                                                    .Field("anim", &ButtonMacObject::anim);

void ButtonMacObject::OnStart() {
  ItemBaseObject::OnStart();
  area_ = KinematicPresses::TriggerArea(object());
}

void ButtonMacObject::OnPhysicsStep() {
  if (const eng::Collider2D* area = area_.get())
    kinematic_.Scan(
        *area, [this](eng::Collider2D& c) { Press(c); }, [this](eng::Collider2D& c) { Leave(c); });
}

void ButtonMacObject::OnTriggerBegin(eng::Collider2D& other) { Press(other); }

void ButtonMacObject::OnTriggerEnd(eng::Collider2D& other) { Leave(other); }

void ButtonMacObject::Press(eng::Collider2D& other) {
  // Read before the collider is added, so the sound plays only when the button goes from empty to
  // pressed.
  bool first = onIt_.empty();
  // A collider is listed once even if both routes report it, so one Leave is enough to remove it.
  if (std::find(onIt_.begin(), onIt_.end(), &other) == onIt_.end()) onIt_.emplace_back(&other);
  if (first) MusicMgr::Instance()->PlaySound("开关", false, false);
  ExcuteEffect(other.object().GetComponent<BaseObject>());
}

void ButtonMacObject::Leave(eng::Collider2D& other) {
  std::erase_if(onIt_, [&](const eng::Ref<eng::Collider2D>& c) { return !c || c == &other; });
  if (onIt_.empty()) Release();
}

void ButtonMacObject::OnFrame() {
  // A collider destroyed while on the switch reports no end of its contact.
  if (onIt_.empty()) return;
  // A collider that was disabled counts as gone too. The check above keeps Release from running
  // every frame on an empty button.
  std::erase_if(onIt_, [](const eng::Ref<eng::Collider2D>& c) { return !c || !c->isActiveAndEnabled(); });
  if (onIt_.empty()) Release();
}

void ButtonMacObject::Release() { ExitEffect(nullptr); }

void ButtonMacObject::ExcuteEffect(BaseObject* /*obj*/) {
  if (GearMacObject* gear = target.get()) gear->SetActiveMac(false);
  if (eng::Animator* a = anim.get()) a->SetBool("IsPressed", true);
}

void ButtonMacObject::ExitEffect(BaseObject* /*obj*/) {
  if (GearMacObject* gear = target.get()) gear->SetActiveMac(true);
  if (eng::Animator* a = anim.get()) a->SetBool("IsPressed", false);
}
