/*
 * Hurts the cat on entry and again at intervals while its collider stays inside. OnTriggerBegin
 * remembers the collider and hits at once, OnFrame repeats the hit through the same ExcuteEffect,
 * and OnTriggerEnd or SetDmg(false) forgets the collider, which ends the repeats.
 */
#include "objects/items/FireObject.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "objects/PlayerObject.hpp"

struct FireFields {
  static bool Register() {
    return ItemComponent<FireObject>("FireObject")
        .Required("anim", &FireObject::anim)
        .Required("dmgCollider", &FireObject::dmgCollider)
        .Field("addValue", &FireObject::addValue)
        .Field("Cd", &FireObject::Cd);
  }
};

[[maybe_unused]] static const bool registered = FireFields::Register();

void FireObject::Init() { SetDmg(true); }

void FireObject::SetDmg(bool flag) {
  if (eng::Collider2D* c = dmgCollider.get()) c->setEnabled(flag);
  if (eng::Animator* a = anim.get()) a->SetBool("IsOn", flag);
  // Put out with the cat inside: the hits stop at once, whatever the damage area reports.
  if (!flag) player.reset();
}

void FireObject::OnTriggerBegin(eng::Collider2D& other) {
  if (!Matches(other.object())) return;
  player = eng::Ref<eng::Collider2D>(&other);
  EnterTime = eng::Time::time();
  ExcuteEffect(other.object().GetComponent<BaseObject>());
}

void FireObject::OnTriggerEnd(eng::Collider2D& other) {
  if (!Matches(other.object())) return;
  player.reset();
}

void FireObject::ExcuteEffect(BaseObject* obj) {
  auto* cat = dynamic_cast<PlayerObject*>(obj);
  if (!cat) return;
  cat->AddValue(addValue);
  // Restarting the wait here spaces each hit from the one before, not from the entry: with Cd at
  // 1.5, a hit at 10.0 is followed by one on the first frame later than 11.5.
  EnterTime = eng::Time::time();
  MusicMgr::Instance()->PlaySound("灼烧", false, false);
}

void FireObject::OnFrame() {
  eng::Collider2D* inside = player.get();
  if (inside && eng::Time::time() > EnterTime + Cd) ExcuteEffect(inside->object().GetComponent<BaseObject>());
}
