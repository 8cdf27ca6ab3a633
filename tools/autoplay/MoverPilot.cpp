#include "MoverPilot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Sight.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/RiverObject.hpp"
#include "objects/WaterAreaObject.hpp"
#include "objects/items/CircleMoveObject.hpp"

namespace {

// World units and seconds.
constexpr float kPlankHalf = 0.93f;  // half the plank of Items/Platform
constexpr float kFront = 0.45f;      // a rider stands this far inside the plank's front end
constexpr float kDocked = 0.35f;     // the platform turns within 0.3 of an end
constexpr float kBoardWhile = 0.9f;  // walk on while it comes in this close
constexpr float kLeaveWhile = 0.7f;  // walk off while it comes in this close
constexpr float kEdgeWait = 0.6f;    // stand this far before the edge
constexpr float kWalkSpeed = 3;
constexpr float kDarkest = 0.6f;    // the water's phase the swim may reach: lift still enough
constexpr float kBankReach = 1.0f;  // from this close to the far bank a swimmer may jump

template <class T>
std::vector<T*> all() {
  std::vector<T*> out;
  for (eng::SceneObject* root : eng::World::Get().roots()) root->GetComponentsInChildren(out);
  return out;
}

bool rides(const PlayerObject& cat, const CircleMoveObject& p) {
  for (const auto& r : p.riders())
    if (r.get() == &cat.object()) return true;
  return false;
}

}  // namespace

MoverPilot::Advice MoverPilot::Riding(float here, float cx, const CircleMoveObject& p) {
  float x = p.transform().position().x;
  float farX = std::max(p.startPos().x, p.endPos().x);
  float d = farX - x;
  bool coming = p.targetPos().x == farX;
  if (d < kDocked || (coming && d < kLeaveWhile)) return Advice::Walk;
  float front = x + kPlankHalf - kFront;
  // Short of the front: walk up to it; past it: stand; at the plank's end: stepping off.
  if (cx < front) return Advice::Walk;
  return here > x + kPlankHalf - 0.15f ? Advice::Walk : Advice::Wait;
}

MoverPilot::Advice MoverPilot::AtEdge(eng::Vec2 c, const CircleMoveObject& p, bool& atEdge) {
  eng::Vec3 at = p.transform().position();
  float nearX = std::min(p.startPos().x, p.endPos().x);
  float edge = nearX - kPlankHalf;  // the platform docks against the cliff here
  atEdge = std::abs(c.y - at.y) < 0.6f && c.x > edge - kEdgeWait - 0.2f && c.x < edge + 0.3f;
  if (!atEdge) return Advice::None;
  float d = at.x - nearX;
  bool coming = p.targetPos().x == nearX;
  if (d < kDocked || (coming && d < kBoardWhile)) return Advice::Walk;
  return c.x < edge - kEdgeWait ? Advice::Walk : Advice::Wait;
}

MoverPilot::Advice MoverPilot::AtWater(eng::Vec2 c, const Sight& sight) {
  for (WaterAreaObject* water : all<WaterAreaObject>()) {
    eng::Vec2 centre = water->transform().position().xy();
    if (!sight.Sees({centre.x - water->Size.x * 0.5f + 0.2f, water->SurfaceTop()})) continue;
    float left = centre.x - water->Size.x * 0.5f, right = left + water->Size.x, top = water->SurfaceTop();
    // Swimming: no hops across the water, the jump is for the far bank.
    if (c.y < top + 0.3f && c.x > left && c.x < right) return c.x < right - kBankReach ? Advice::Walk : Advice::None;
    if (c.y < top - 0.1f || c.x < left - 1.2f || c.x > left + 0.1f) continue;
    const RiverObject* river = water->GetComponent<RiverObject>();
    if (!river) continue;
    float swim = water->Size.x / kWalkSpeed + 1.5f;
    float phase = river->phase(), rate = river->IntervalSp;
    // Rising: it must not get too dark before the far bank; falling: only lighter from here.
    bool safe = rate > 0 ? phase + rate * swim <= kDarkest : phase <= kDarkest;
    if (!safe) return Advice::Wait;
  }
  return Advice::None;
}

MoverPilot::Advice MoverPilot::Advise(const PlayerObject& cat, eng::Vec2 at, const Sight& sight) const {
  std::vector<CircleMoveObject*> platforms = all<CircleMoveObject>();
  for (const CircleMoveObject* p : platforms)
    if (rides(cat, *p)) return Riding(cat.transform().position().x, at.x, *p);
  for (const CircleMoveObject* p : platforms) {
    if (!sight.Sees(p->transform().position().xy())) continue;
    bool atEdge = false;
    Advice a = AtEdge(at, *p, atEdge);
    if (atEdge) return a;
  }
  return AtWater(at, sight);
}
