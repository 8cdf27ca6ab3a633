#include "EnemyWatch.hpp"

#include <cmath>
#include <vector>

#include "Sight.hpp"
#include "engine/core/World.hpp"
#include "objects/enemies/RunFrogObject.hpp"

namespace {

constexpr float kTouch = 0.85f;      // centre distance at which a frog meets the cat
constexpr float kSameLevel = 0.9f;   // a frog this far above or below runs on another floor
constexpr float kLeadTime = 0.22f;   // seconds before meeting an oncoming frog to take off
constexpr float kFrogSpeed = 3.0f;   // the fastest frog of the levels
constexpr float kKeepBehind = 2.2f;  // how close to follow a frog running away

}  // namespace

EnemyAdvice ReadEnemies(eng::Vec2 at, float catSpeed, bool grounded, const Sight& sight, float reaction) {
  std::vector<RunFrogObject*> frogs;
  for (eng::SceneObject* root : eng::World::Get().roots()) root->GetComponentsInChildren(frogs);
  EnemyAdvice advice;
  for (const RunFrogObject* frog : frogs) {
    eng::Vec2 q = frog->transform().position().xy();
    if (std::abs(q.y - at.y) > kSameLevel || !sight.Sees(q)) continue;
    bool coming = frog->Target().x < q.x;
    q.x += (coming ? -kFrogSpeed : kFrogSpeed) * reaction;
    float ahead = q.x - at.x;
    if (ahead < -0.2f || ahead > 6) continue;
    // Where the frog's beat begins, less a touch: before it the cat is safe. Unseen, the
    // whole floor may be its beat.
    float edge = sight.limited() ? -1e9f : std::min(frog->Start().x, frog->End().x) - kTouch - 0.2f;
    if (at.x < edge) {
      // Outside the beat: step in only behind a frog running away.
      if (grounded && at.x > edge - 0.5f && (coming || ahead < kKeepBehind)) advice.wait = true;
    } else if (coming) {
      // Take off so that the frog runs under the cat while it is in the air.
      if (ahead - kTouch < kLeadTime * (catSpeed + kFrogSpeed)) advice.jump = true;
    } else if (ahead < kKeepBehind && grounded) {
      // Jumping now would land on it: stay back until it turns (in the air, carry on over it).
      advice.wait = true;
    }
  }
  return advice;
}
