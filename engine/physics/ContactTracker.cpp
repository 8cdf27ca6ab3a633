#include "engine/physics/ContactTracker.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/RigidBody2D.hpp"

namespace eng {

SceneObject& Collision2D::otherObject() const { return other->object(); }
RigidBody2D* Collision2D::otherRigidbody() const { return other->attachedRigidbody(); }

namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

enum class Event { Begin, Stay, End };

// Calls `call(component)` on every live component of the collider's object, and of its
// rigid body's object when that is another one. Stops as soon as either collider dies.
template <class Call>
void sendTo(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Call call) {
  Collider2D* s = self.get();
  if (!s || !other.get()) return;
  SceneObject* targets[2] = {&s->object(), nullptr};
  if (RigidBody2D* rb = s->attachedRigidbody(); rb && &rb->object() != targets[0]) targets[1] = &rb->object();
  Ref<SceneObject> second(targets[1]);
  for (int t = 0; t < 2; ++t) {
    SceneObject* obj = t == 0 ? targets[0] : second.get();
    if (!obj) continue;
    for (size_t i = 0; i < obj->components().size(); ++i) {
      Component* c = obj->components()[i].get();
      if (!c->isActiveAndEnabled()) continue;
      call(*c);
      if (!self.get() || !other.get()) return;
    }
  }
}

void sendTrigger(Event e, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  sendTo(self, other, [&](Component& c) {
    Collider2D& o = *other.get();
    if (e == Event::Begin) c.OnTriggerBegin(o);
    else if (e == Event::Stay) c.OnTriggerStay(o);
    else c.OnTriggerEnd(o);
  });
}

void sendCollision(Event e, const Ref<Collider2D>& self, const Ref<Collider2D>& other, const Collision2D& info) {
  sendTo(self, other, [&](Component& c) {
    if (e == Event::Begin) c.OnCollisionBegin(info);
    else c.OnCollisionEnd(info);
  });
}

}  // namespace

ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b, bool trigger) {
  for (Pair& p : pairs_) {
    if (p.dead || p.trigger != trigger) continue;
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
  }
  return nullptr;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  if (!a || !b || a == b) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  if (Pair* p = Find(a, b, trigger)) {
    ++p->count;
    return;
  }
  Pair p;
  p.a = a;
  p.b = b;
  p.refA = Ref<Collider2D>(a);
  p.refB = Ref<Collider2D>(b);
  p.count = 1;
  p.trigger = trigger;
  if (!trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    p.normal = {wm.normal.x, wm.normal.y};
    p.pointCount = n;
    for (int i = 0; i < n && i < 2; ++i) p.points[i] = {wm.points[i].x, wm.points[i].y};
    b2Vec2 at = n > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    b2Vec2 rv = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) - fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    p.relativeVelocity = {rv.x, rv.y};
  }
  pairs_.push_back(std::move(p));
}

void ContactTracker::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  if (!a || !b) return;
  if (Pair* p = Find(a, b, fa->IsSensor() || fb->IsSensor()); p && p->count > 0) --p->count;
}

void ContactTracker::Forget(const Collider2D* c) {
  for (Pair& p : pairs_)
    if (p.a == c || p.b == c) p.dead = true;
  if (!delivering_) Compact();
}

void ContactTracker::Compact() {
  std::erase_if(pairs_, [](const Pair& p) { return p.dead || (p.count == 0 && !p.reported); });
}

void ContactTracker::Deliver() {
  delivering_ = true;
  // Index loops: a handler may end further contacts (destroying or disabling colliders),
  // which only changes counts and flags here, never the list itself.
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead || p.count > 0 || !p.reported) continue;
    p.reported = false;
    Ref<Collider2D> a = p.refA, b = p.refB;
    if (p.trigger) {
      sendTrigger(Event::End, a, b);
      sendTrigger(Event::End, b, a);
    } else if (a.get() && b.get()) {
      Collision2D info;
      info.self = a.get();
      info.other = b.get();
      sendCollision(Event::End, a, b, info);
      std::swap(info.self, info.other);
      if (info.self && info.other) sendCollision(Event::End, b, a, info);
    }
  }
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead || p.count == 0 || p.reported) continue;
    p.reported = true;
    p.fresh = true;
    Ref<Collider2D> a = p.refA, b = p.refB;
    if (p.trigger) {
      sendTrigger(Event::Begin, a, b);
      sendTrigger(Event::Begin, b, a);
      continue;
    }
    if (!a.get() || !b.get()) continue;
    Collision2D info;
    info.self = a.get();
    info.other = b.get();
    info.normal = p.normal;
    info.pointCount = p.pointCount;
    info.points = {p.points[0], p.points[1]};
    info.relativeVelocity = p.relativeVelocity;
    sendCollision(Event::Begin, a, b, info);
    if (!a.get() || !b.get()) continue;
    std::swap(info.self, info.other);
    info.normal = -info.normal;
    info.relativeVelocity = -info.relativeVelocity;
    sendCollision(Event::Begin, b, a, info);
  }
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead || !p.trigger || p.count == 0 || !p.reported || p.fresh) continue;
    Ref<Collider2D> a = p.refA, b = p.refB;
    sendTrigger(Event::Stay, a, b);
    sendTrigger(Event::Stay, b, a);
  }
  for (Pair& p : pairs_) p.fresh = false;
  delivering_ = false;
  Compact();
}

}  // namespace eng
