/*
 * Turns Box2D's contact callbacks into begin, stay and end calls on components. During a step the
 * callbacks raise or lower a count for each collider pair, found through an index keyed by both
 * colliders and the trigger flag. Afterwards `Deliver` compares the counts with what was already
 * reported, calls the components, and lets `Compact` drop finished pairs. The index holds
 * positions in the pair list, so whatever moves or ends a pair has to update it too. The pairs'
 * raw collider pointers serve as identity only; handlers are reached through the refs.
 */
#include "engine/physics/ContactTracker.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <functional>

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
  // Held by a Ref because a handler on the first object may destroy the body's object while the
  // collider lives on; it is read only when its turn comes.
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

size_t ContactTracker::KeyHash::operator()(const Key& k) const {
  auto a = reinterpret_cast<uintptr_t>(k.low), b = reinterpret_cast<uintptr_t>(k.high);
  return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b + (k.trigger ? 1 : 0)));
}

// Orders the two addresses so that (a, b) and (b, a) give the same key. std::less orders even
// unrelated pointers, which a plain < doesn't promise.
ContactTracker::Key ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b, bool trigger) {
  return std::less<const Collider2D*>()(a, b) ? Key{a, b, trigger} : Key{b, a, trigger};
}

// Notes of destroyed colliders are worked off first, so a new collider at a reused address can't
// match a dead one's pair. The pointer returned holds only until the list grows or is compacted.
ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b, bool trigger) {
  ForgetNoted();
  auto it = index_.find(KeyOf(a, b, trigger));
  return it == index_.end() ? nullptr : &pairs_[it->second];
}

void ContactTracker::MarkDead(Pair& p) {
  p.dead = true;
  auto it = index_.find(KeyOf(p.a, p.b, p.trigger));
  // The key may by now belong to a newer pair, whose entry must stay.
  if (it != index_.end() && &pairs_[it->second] == &p) Unindex(it);
}

void ContactTracker::Unindex(Index::iterator it) { spareNodes_.push_back(index_.extract(it)); }

void ContactTracker::IndexAs(const Key& key, size_t i) {
  if (spareNodes_.empty()) {
    index_[key] = i;
    return;
  }
  // A node of an ended pair is reused: contacts come and go without allocating.
  Index::node_type node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.key() = key;
  node.mapped() = i;
  index_.insert(std::move(node));
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  if (!a || !b || a == b) return;
  // Sensor and solid contacts of the same two colliders are counted as separate pairs.
  bool trigger = fa->IsSensor() || fb->IsSensor();
  if (Pair* p = Find(a, b, trigger)) {
    // The geometry of the first contact is kept; further ones only add to the count.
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
    // Box2D reports a contact before solving it, so this is the speed of the impact, not of the
    // rebound.
    b2Vec2 rv = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) - fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    p.relativeVelocity = {rv.x, rv.y};
  }
  IndexAs(KeyOf(a, b, trigger), pairs_.size());
  pairs_.push_back(std::move(p));
}

void ContactTracker::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  if (!a || !b) return;
  // At 0 the pair stays in the list until `Deliver` has seen it. A rebuilt shape takes the count
  // from 1 to 0 and back to 1 within the step, which then looks like no change.
  if (Pair* p = Find(a, b, fa->IsSensor() || fb->IsSensor()); p && p->count > 0) --p->count;
}

void ContactTracker::Forget(const Collider2D* c) {
  if (!delivering_) {
    forgotten_.push_back(c);
    return;
  }
  // During a delivery the pairs are only marked, since its loops hold references into the list and
  // check `dead` as they go.
  for (Pair& p : pairs_)
    if (p.a == c || p.b == c) MarkDead(p);
}

void ContactTracker::ForgetNoted() {
  if (forgotten_.empty()) return;
  // Sorted once, the notes can be searched for each pair, instead of walking all pairs for each
  // destroyed collider.
  std::sort(forgotten_.begin(), forgotten_.end());
  auto gone = [&](const Collider2D* c) { return std::binary_search(forgotten_.begin(), forgotten_.end(), c); };
  for (Pair& p : pairs_)
    if (!p.dead && (gone(p.a) || gone(p.b))) MarkDead(p);
  forgotten_.clear();
  Compact();
}

// Returns the whole list, including solid pairs and those at count 0 that still await their end,
// so the reader has to check `trigger` and `count`. The reference stays valid, but its contents
// change with the next step or delivery.
const std::vector<ContactTracker::Pair>& ContactTracker::pairs() {
  ForgetNoted();
  return pairs_;
}

void ContactTracker::Clear() {
  pairs_.clear();
  index_.clear();
  forgotten_.clear();
}

void ContactTracker::Compact() {
  // A pair at count 0 with `reported` set is kept: its objects are still owed an end.
  auto over = [](const Pair& p) { return p.dead || (p.count == 0 && !p.reported); };
  if (std::none_of(pairs_.begin(), pairs_.end(), over)) return;  // most steps: nothing moves
  // The index is patched, not rebuilt: rebuilding would allocate a node for every pair.
  size_t kept = 0;
  // With pairs 0, 1 and 2, of which 1 is finished, pair 2 moves to place 1 and its index entry
  // changes from 2 to 1.
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    auto it = index_.find(KeyOf(p.a, p.b, p.trigger));
    bool indexed = it != index_.end() && it->second == i;  // a dead pair may share its key with a newer one
    if (over(p)) {
      if (indexed) Unindex(it);
      continue;
    }
    if (kept != i) {
      pairs_[kept] = std::move(p);
      if (indexed) it->second = kept;
    }
    ++kept;
  }
  pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(kept), pairs_.end());
}

void ContactTracker::Deliver() {
  // Has to run before the loops, because it may compact the list; with no notes left, a `Find`
  // during the delivery moves nothing.
  ForgetNoted();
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
  // Ends went out first. A pair that began and ended within one step has count 0 and was never
  // reported, so both loops pass over it and nobody hears of it.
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
    // The other side gets the mirrored view: a normal of (0, -1) for a becomes (0, 1) for b.
    info.normal = -info.normal;
    info.relativeVelocity = -info.relativeVelocity;
    sendCollision(Event::Begin, b, a, info);
  }
  // `fresh` holds back pairs that began in the loop above; their first stay comes with the next
  // delivery.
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
