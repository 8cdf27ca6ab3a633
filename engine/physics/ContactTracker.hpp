#pragma once
// Contacts between colliders, counted from Box2D's begin/end callbacks (a collider may have
// several fixtures, so several Box2D contacts make one collider pair). The callbacks only
// count; after the step each pair's count is compared with what its objects were last told,
// which yields the begin and end events. Nothing reaches game code inside Box2D, and a shape
// rebuilt within one step (or a collider switched off and on again) causes no events.
#include <box2d/b2_world_callbacks.h>

#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class Collider2D;

class ContactTracker : public b2ContactListener {
 public:
  struct Pair {
    Collider2D* a = nullptr;  // identity only: may be dead, see refA/refB
    Collider2D* b = nullptr;
    Ref<Collider2D> refA, refB;
    int count = 0;
    bool trigger = false;
    bool reported = false;  // the objects were told it began
    bool fresh = false;     // began in the current delivery
    bool dead = false;      // a side was destroyed: nobody is told anything
    // Solid contacts: the first contact's geometry, from a to b.
    Vec2 normal;
    Vec2 points[2];
    int pointCount = 0;
    Vec2 relativeVelocity;  // b's minus a's
  };

  ContactTracker() { pairs_.reserve(64); }

  // Box2D's callbacks during a step: they only count, no game code runs.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Tells the objects about ends, then begins, then trigger stays. Handlers may destroy
  // objects, switch colliders or request scene loads: liveness is checked before every call.
  void Deliver();
  // A collider being destroyed: its pairs end without events. Outside a delivery this is
  // noted and done for all such colliders at once before the pairs are next read, so that
  // clearing a scene stays linear.
  void Forget(const Collider2D* c);
  // Current trigger overlaps (count > 0), for effectors.
  const std::vector<Pair>& pairs();
  // Drops every pair without events (a world being emptied).
  void Clear();

 private:
  struct Key {
    const Collider2D *low, *high;
    bool trigger;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  static Key KeyOf(const Collider2D* a, const Collider2D* b, bool trigger);
  Pair* Find(const Collider2D* a, const Collider2D* b, bool trigger);
  using Index = std::unordered_map<Key, size_t, KeyHash>;
  void MarkDead(Pair& p);
  void Unindex(Index::iterator it);
  void IndexAs(const Key& key, size_t i);
  void ForgetNoted();
  void Compact();

  std::vector<Pair> pairs_;
  Index index_;                               // the live pair of two colliders
  std::vector<Index::node_type> spareNodes_;  // of ended pairs, for new ones
  std::vector<const Collider2D*> forgotten_;
  bool delivering_ = false;
};

}  // namespace eng
