/*
 * Moves axis-aligned boxes and reports their contacts. Each body in turn is shifted one axis at a
 * time and pushed back out of blocking boxes, then its remembered touches are compared with what
 * it touches now. The differences wait in events_ and reach the listeners after the last body has
 * moved, so handlers do not run inside the walk over the bodies. Move has to come before Touches
 * for the same body, since it fills own_, which Touches reads.
 */
#include "engine/physics/PhysicsWorld3D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider3D.hpp"
#include "engine/physics/Collision3D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody3D.hpp"

namespace eng {

SceneObject& Collision3D::otherObject() const { return other->object(); }
RigidBody3D* Collision3D::otherRigidbody() const { return other->GetComponent<RigidBody3D>(); }

namespace {

constexpr float kSkin = 1e-3f;     // boxes this close count as touching
constexpr float kOverlap = 1e-5f;  // less than this is rounding, not a collision

float get(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float& at(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// A positive margin lets boxes less than that far apart count, a negative one asks them to sink in
// by more than its size. With a ending at 1.0 and b starting at 1.0005, kSkin says yes and
// -kOverlap says no.
bool overlaps(const Box3& a, const Box3& b, float margin) {
  for (int i = 0; i < 3; ++i)
    if (get(a.min, i) >= get(b.max, i) + margin || get(b.min, i) >= get(a.max, i) + margin) return false;
  return true;
}

// The axis along which two touching boxes meet, pointing from a to b.
Vec3 contactNormal(const Box3& a, const Box3& b) {
  int best = 0;
  float bestDepth = 1e30f;
  for (int i = 0; i < 3; ++i) {
    // The shallowest axis wins, and a gap inside the skin gives a small negative depth. A box
    // resting on a floor may overlap it by 1 in x and z but by about 0 in y, so y is chosen.
    float depth = std::min(get(a.max, i), get(b.max, i)) - std::max(get(a.min, i), get(b.min, i));
    if (depth < bestDepth) bestDepth = depth, best = i;
  }
  Vec3 n;
  float ca = get(a.min, best) + get(a.max, best), cb = get(b.min, best) + get(b.max, best);
  at(n, best) = cb >= ca ? 1.0f : -1.0f;
  return n;
}

template <class Call>
void sendTo(const Ref<BoxCollider3D>& self, const Ref<BoxCollider3D>& other, Call call) {
  BoxCollider3D* s = self.get();
  if (!s || !other.get()) return;
  SceneObject& obj = s->object();
  for (size_t i = 0; i < obj.components().size(); ++i) {
    Component* c = obj.components()[i].get();
    auto* listener = dynamic_cast<Collision3DListener*>(c);
    if (!listener || !c->isActiveAndEnabled()) continue;
    call(*listener);
    // obj belongs to self, so the loop must not touch it once a handler has destroyed that box.
    if (!self.get() || !other.get()) return;
  }
}

}  // namespace

PhysicsWorld3D& PhysicsWorld3D::Get() { return Engine::Current().Get<PhysicsWorld3D>(); }

PhysicsWorld3D::PhysicsWorld3D() {
  events_.reserve(16);
  own_.reserve(4);
}

void PhysicsWorld3D::Add(RigidBody3D& rb) { bodies_.push_back(&rb); }

void PhysicsWorld3D::Remove(RigidBody3D& rb) {
  std::erase(bodies_, &rb);
  // A body switched off leaves what it touched: those ends go out with the next step.
  for (auto& t : rb.touching_) events_.push_back({t.mineRef, t.otherRef, t.normal, false});
}

void PhysicsWorld3D::Add(BoxCollider3D& box) { boxes_.push_back(&box); }
void PhysicsWorld3D::Remove(BoxCollider3D& box) { std::erase(boxes_, &box); }

// Apart from triggers and the mover's own boxes, a box blocks when its object has no body, a
// disabled one or a kinematic one. Two enabled bodies that are not kinematic therefore pass
// through each other.
bool PhysicsWorld3D::Blocks(const BoxCollider3D& box, const RigidBody3D& mover) const {
  if (box.isTrigger() || &box.object() == &mover.object()) return false;
  const RigidBody3D* owner = box.GetComponent<RigidBody3D>();
  return !owner || !owner->isActiveAndEnabled() || owner->isKinematic();
}

void PhysicsWorld3D::Move(RigidBody3D& rb, float dt) {
  Vec3& v = rb.velocity_;
  float m = rb.mass_ > 1e-4f ? rb.mass_ : 1e-4f;
  v += rb.pendingForce_ * (dt / m);
  rb.pendingForce_ = {};
  if (rb.useGravity_ && !rb.isKinematic_) v += PhysicsWorld::Get().settings().gravity3D * dt;
  Transform& t = rb.transform();
  Vec3 pos = t.position();
  own_.clear();
  rb.object().GetComponents(own_);
  std::erase_if(own_, [](BoxCollider3D* b) { return !b->isActiveAndEnabled() || b->isTrigger(); });
  // One axis at a time lets a body slide: hitting a wall in x clears only that part of the
  // velocity.
  for (int axis = 0; axis < 3; ++axis) {
    float delta = get(v, axis) * dt;
    if (delta == 0) continue;
    at(pos, axis) += delta;
    if (rb.isKinematic_) continue;
    for (BoxCollider3D* mine : own_) {
      for (BoxCollider3D* other : boxes_) {
        if (!Blocks(*other, rb)) continue;
        Box3 a = mine->WorldBox(pos), b = other->WorldBox();
        // Without the tolerance, rounding left by a body resting on a floor could count as a hit
        // when it moves sideways.
        if (!overlaps(a, b, -kOverlap)) continue;
        // Back out along the axis of this move only, to the face it ran into.
        if (delta > 0) at(pos, axis) -= get(a.max, axis) - get(b.min, axis);
        else at(pos, axis) += get(b.max, axis) - get(a.min, axis);
        // delta keeps its sign, so further boxes still push back the same way.
        at(v, axis) = 0;
      }
    }
  }
  t.setPosition(pos);
}

void PhysicsWorld3D::Touches(RigidBody3D& rb) {
  auto& was = rb.touching_;
  // Ends: boxes no longer touching, switched off or gone.
  for (size_t i = 0; i < was.size();) {
    RigidBody3D::Touch& t = was[i];
    BoxCollider3D* mine = t.mineRef.get();
    BoxCollider3D* other = t.otherRef.get();
    bool still = mine && other && mine->isActiveAndEnabled() && other->isActiveAndEnabled() &&
                 overlaps(mine->WorldBox(), other->WorldBox(), kSkin);
    if (still) {
      ++i;
      continue;
    }
    events_.push_back({t.mineRef, t.otherRef, t.normal, false});
    was[i] = std::move(was.back());
    was.pop_back();
  }
  // Begins.
  for (BoxCollider3D* mine : own_) {
    Box3 a = mine->WorldBox();
    for (BoxCollider3D* other : boxes_) {
      if (!Blocks(*other, rb) || !overlaps(a, other->WorldBox(), kSkin)) continue;
      // Plain pointers suffice: touches with a dead box were dropped above, so a new box at an old
      // address matches none of them.
      bool known = std::any_of(was.begin(), was.end(), [&](auto& t) { return t.mine == mine && t.other == other; });
      if (known) continue;
      RigidBody3D::Touch t{mine, other, Ref<BoxCollider3D>(mine), Ref<BoxCollider3D>(other), contactNormal(a, other->WorldBox())};
      events_.push_back({t.mineRef, t.otherRef, t.normal, true});
      was.push_back(std::move(t));
    }
  }
}

void PhysicsWorld3D::Step(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    RigidBody3D* rb = bodies_[i];
    Move(*rb, dt);
    Touches(*rb);
  }
  Deliver();
}

void PhysicsWorld3D::Deliver() {
  // Handlers may add or destroy bodies and boxes: events are taken out first, and every
  // call checks that both boxes still live.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Copied, because a handler that removes a body appends to events_ and may move its storage;
    // the appended ends are reached by this same loop.
    Event e = events_[i];
    Collision3D info;
    info.self = e.mine.get();
    info.other = e.other.get();
    if (!info.self || !info.other) continue;
    info.normal = e.normal;
    sendTo(e.mine, e.other, [&](Collision3DListener& l) { e.begin ? l.OnCollisionBegin3D(info) : l.OnCollisionEnd3D(info); });
    // The second side sees itself as self, with the normal again pointing from its own box to the
    // other.
    std::swap(info.self, info.other);
    info.normal = info.normal * -1.0f;
    sendTo(e.other, e.mine, [&](Collision3DListener& l) { e.begin ? l.OnCollisionBegin3D(info) : l.OnCollisionEnd3D(info); });
  }
  events_.clear();
}

}  // namespace eng
