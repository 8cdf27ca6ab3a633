#pragma once
// What lies on a switch's trigger area without the physics ever reporting it: a collider on a
// kinematic body (a frog, a trigger that moves with its body) and a switch that has no body
// of its own make no contact, yet any collider presses a switch. A scan each physics step
// compares what overlaps the area now with the last scan and tells of arrivals and departures.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/RigidBody2D.hpp"

class KinematicPresses {
 public:
  // The first trigger collider on `obj`, a switch's area; none without one.
  static eng::Ref<eng::Collider2D> TriggerArea(const eng::SceneObject& obj) {
    std::vector<eng::Collider2D*> all;
    obj.GetComponents(all);
    for (eng::Collider2D* c : all)
      if (c->isTrigger()) return eng::Ref<eng::Collider2D>(c);
    return {};
  }
  // `arrived(collider)` for each newcomer, `left(collider)` for each that has moved off (one
  // destroyed or switched off is only forgotten: the switch finds that out itself).
  template <class Arrived, class Left>
  void Scan(const eng::Collider2D& area, Arrived arrived, Left left) {
    eng::Physics2D::OverlapCollider(area, found_, eng::QueryTriggers::Collide);
    std::erase_if(found_, [](eng::Collider2D* c) { return !OnKinematicBody(*c); });
    for (size_t i = on_.size(); i-- > 0;) {
      eng::Collider2D* c = on_[i].get();
      if (c && std::find(found_.begin(), found_.end(), c) != found_.end()) continue;
      on_.erase(on_.begin() + static_cast<std::ptrdiff_t>(i));
      if (c && c->isActiveAndEnabled()) left(*c);
    }
    for (eng::Collider2D* c : found_) {
      if (std::any_of(on_.begin(), on_.end(), [&](const eng::Ref<eng::Collider2D>& r) { return r.get() == c; })) continue;
      on_.emplace_back(c);
      arrived(*c);
    }
  }

 private:
  static bool OnKinematicBody(const eng::Collider2D& c) {
    const eng::RigidBody2D* body = c.attachedRigidbody();
    return body && body->bodyType() == eng::BodyType::Kinematic;
  }
  std::vector<eng::Ref<eng::Collider2D>> on_;
  std::vector<eng::Collider2D*> found_;  // the scan's own list, kept for its room
};
