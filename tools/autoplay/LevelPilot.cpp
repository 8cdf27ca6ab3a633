/*
 * Turns what lies just to the right of the cat into presses, releases and taps of two on-screen
 * buttons. Steer handles one frame: it refreshes the sight, works out how far the cat moves before
 * its input lands, then takes the mover and enemy advice, which can halt the walk before a jump is
 * considered. The probes for walls, gaps, traps and lost headway come last and use the lead and
 * position history updated earlier in the same call.
 */
#include "LevelPilot.hpp"

#include "MechanismSense.hpp"

#include <algorithm>
#include <cmath>

#include "EnemyWatch.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/items/TrapObject.hpp"

namespace {

// Distances in world units, times in seconds: the pilot plays the same at any frame rate.
constexpr float kLookAhead = 0.75f;
constexpr float kJumpPause = 0.25f;
constexpr float kStuckWindow = 0.2f;
constexpr float kStuckDistance = 0.05f;

eng::ScriptEvent Event(eng::ScriptEvent::Kind kind, long frame, const char* control) {
  eng::ScriptEvent e;
  e.kind = kind;
  e.at = frame;
  e.target = control;
  return e;
}

unsigned SolidMask() { return eng::layers::Mask({"Ground", "Obstacle", "Collision", "Water"}); }

}  // namespace

void LevelPilot::Reset() {
  holdingRight_ = false;
  // Far enough in the past that the jump pause cannot hold back the first jump of a level.
  lastJump_ = -100000;
  recentX_.clear();
}

bool LevelPilot::WallAhead(eng::Vec2 at) const {
  // From the cat itself: a ray that starts inside the wall would not see it.
  float reach = kLookAhead + lead_;
  return static_cast<bool>(eng::Physics2D::Raycast({at.x, at.y + 0.25f}, {1, 0}, reach, SolidMask())) ||
         static_cast<bool>(eng::Physics2D::Raycast({at.x, at.y + 0.7f}, {1, 0}, reach, SolidMask()));
}

bool LevelPilot::GapAhead(eng::Vec2 at) const {
  // The ray ends 0.5 below `at`, so a shallower step down is not a gap.
  return !eng::Physics2D::Raycast({at.x + 0.45f, at.y + 0.1f}, {0, -1}, 0.6f, SolidMask());
}

bool LevelPilot::TrapAhead(eng::Vec2 at) const {
  std::vector<TrapObject*> traps;
  for (eng::SceneObject* root : eng::World::Get().roots()) root->GetComponentsInChildren(traps);
  for (const TrapObject* trap : traps) {
    eng::Vec2 q = trap->transform().position().xy();
    if (!sight_.Sees(q)) continue;
    if (std::abs(q.y - at.y) < 1.0f && q.x - at.x > 0.5f && q.x - at.x < 1.5f) return true;
  }
  return false;
}

bool LevelPilot::Stuck(float fps) const {
  // At 60 fps the window is 12 frames, so 13 samples are needed before this can be true.
  size_t window = static_cast<size_t>(std::lround(kStuckWindow * fps));
  return recentX_.size() > window && recentX_.back() - recentX_[recentX_.size() - 1 - window] < kStuckDistance;
}

void LevelPilot::Steer(const PlayerObject& cat, long frame, float fps, const Emit& emit) {
  using Kind = eng::ScriptEvent::Kind;
  sight_.Look();
  eng::Vec2 here = cat.transform().position().xy();
  const eng::RigidBody2D* body = cat.R2d();
  // Moving left gives no lead. At 3 units a second and a 0.2 second reaction the lead is 0.6,
  // which stretches the wall probe to 1.35.
  lead_ = body ? std::max(0.0f, body->velocity().x * reaction_) : 0;
  eng::Vec2 at{here.x + lead_, here.y};
  MoverPilot::Advice advice = movers_.Advise(cat, at, sight_);
  bool grounded = cat.StateMachine && cat.StateMachine->MoveData.IsGrounded;
  EnemyAdvice enemies = ReadEnemies(at, cat.PhysicData.BaseMoveSpeed, grounded, sight_, reaction_);
  if (enemies.wait || advice == MoverPilot::Advice::Wait) {
    if (holdingRight_) emit(Event(Kind::Release, frame, "btnRight"));
    holdingRight_ = false;
    // The history must not span a halt: the lead shrinks as the cat stops, so later samples could
    // read as no headway.
    recentX_.clear();
    return;
  }
  if (!holdingRight_) {
    emit(Event(Kind::Press, frame, "btnRight"));
    holdingRight_ = true;
  }
  recentX_.push_back(at.x);
  if (advice == MoverPilot::Advice::Walk) return;
  if (!grounded || frame - lastJump_ < std::lround(kJumpPause * fps)) return;
  // A pushable body cancels only the wall reason; if it will not budge, Stuck still brings the
  // jump.
  bool wall = WallAhead(here) && !mechanism_sense::PushableAhead(here, kLookAhead + lead_);
  if (wall || GapAhead(at) || TrapAhead(at) || mechanism_sense::HazardAhead(at, sight_) || Stuck(fps) || enemies.jump) {
    emit(Event(Kind::Tap, frame, "btnJump"));
    lastJump_ = frame;
  }
}
