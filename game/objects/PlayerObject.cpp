/*
 * Runs the cat from its start-up to the game-over panel. Each frame the state machine updates
 * first, then its shared MoveData drives walking and jumping, and the urge value rises with time.
 * Hazard hits and the final effect change the same value through AddValue, which picks the hurt or
 * the dead state. A full value ends the cat's control. The level id must be set before Init, which
 * reads the level's rising speed once, while the maximum is looked up at every use.
 */
#include "objects/PlayerObject.hpp"

#include <algorithm>
#include <array>

#include "anim/PlayerStates.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/time/Random.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "ui/GameDialogueMgr.hpp"
#include "ui/GameOverPanel.hpp"

// The cat's template tunes its movement as "PhysicData": { "BaseMoveSpeed": 3, "BaseJumpForce": 5 }.
template <>
struct eng::FieldCodec<PhysicData> {
  static bool Read(const Json& v, PhysicData& out, BuildContext& ctx, std::string& err) {
    // The comma expression stores the message and then returns false.
    if (!v.is_object()) return err = "expected an object", false;
    for (auto it = v.begin(); it != v.end(); ++it) {
      float* target = it.key() == "BaseMoveSpeed"   ? &out.BaseMoveSpeed
                      : it.key() == "BaseJumpForce" ? &out.BaseJumpForce
                                                    : nullptr;
      if (!target) return err = "unknown member " + it.key(), false;
      // Parsed into a copy, so a rejected number leaves the member as it was. Members the template
      // does not name keep their defaults.
      float value = *target;
      if (!FieldCodec<float>::Read(*it, value, ctx, err)) return err = it.key() + ": " + err, false;
      // Speeds and impulses the physics turns into positions: beyond this a jump leaves the world.
      if (err = OutsideRange(value, {0, 1000}); !err.empty()) return err = it.key() + ": " + err, false;
      *target = value;
    }
    return true;
  }
};

URGE_COMPONENT(PlayerObject)
    .Field("finalCd", &PlayerObject::finalCd)
    .Field("Particle_Sp", &PlayerObject::Particle_Sp)
    .Field("debugGroundCheck", &PlayerObject::debugGroundCheck)
    .Field("groundCheckRadius", &PlayerObject::groundCheckRadius, eng::FieldRange{0, 100})
    .Field("jumpCd", &PlayerObject::jumpCd)
    .Field("animator", &PlayerObject::animator)
    .Field("PhysicData", &PlayerObject::PhysicData);

namespace {

constexpr float kMaxFallSpeed = 8;
const eng::Color kLightGrey{228 / 255.0f, 228 / 255.0f, 228 / 255.0f, 1};
const eng::Color kRed{1, 0, 0, 1};

void playSound(const char* name) { MusicMgr::Instance()->PlaySound(name, false, false); }

}  // namespace

float PlayerObject::MaxValue() const {
  const SceneInfo* info = LevelDataMgr::Instance()->CurSceneInfo();
  return info ? info->ShiYiValue : 0;
}

// 0 is also the id held before any level is set.
bool PlayerObject::InTutorial() const { return LevelDataMgr::Instance()->CurLevelId() == 0; }

// 0 is empty and 1 is full: 30 of a maximum of 120 gives 0.25. Growth over time can overshoot the
// maximum, so callers test for at least 1, not for equality.
float PlayerObject::CurValueProcess() const { return CurValue / MaxValue(); }

void PlayerObject::Init() {
  IsDead = false;
  r2d = eng::Ref<eng::RigidBody2D>(GetComponent<eng::RigidBody2D>());
  // The machine must exist before its first state, which is given a pointer to it.
  StateMachine = std::make_unique<CharacterStateMachine>();
  StateMachine->Init(animator, std::make_unique<IdleState>(StateMachine.get()));
  LevelDataMgr::Instance()->SetPlayer(this);
  CurValue = 0;
  ValuePlusModifier = 1;
  const SceneInfo* info = LevelDataMgr::Instance()->CurSceneInfo();
  CurValuePlusSpeed = info ? info->Speed : 0;
  hitGrace.Clear();
  // Far in the past, so a fresh cat does not blink as if just hurt.
  hurtAt = -1e9f;
}

void PlayerObject::OnFrame() {
  // A value filled by time alone kills at the start of the next frame. AddValue may have called
  // Die already, and IsDead prevents a second call. From here on neither the state machine nor the
  // movement is updated.
  if (CurValueProcess() >= 1) {
    if (!IsDead) Die();
    return;
  }
  if (!StateMachine) return;
  // Runs before Move and Jump, so both act on MoveData as this update leaves it.
  StateMachine->Update();
  Move();
  Jump();
  PlayerMoveData& data = StateMachine->MoveData;
  // Checked after Move and Jump: the rise ends once the airborne body no longer travels upward.
  if (eng::RigidBody2D* body = r2d.get(); body && !data.IsGrounded && body->velocity().y <= 0) data.IsUp = false;
  CurValue += CurValuePlusSpeed * ValuePlusModifier * eng::Time::deltaTime();
  // Waiting cannot fill the value in the tutorial: with a maximum of 100 it stops at 80.
  if (InTutorial()) CurValue = std::clamp(CurValue, 0.0f, 0.8f * MaxValue());
}

// Positive raises the urge and hurts, negative relieves it without touching the state. Once the
// value is full even relief is ignored, so death cannot be undone. In the tutorial, 50 plus 60
// with a maximum of 100 is clamped to 100, then cut to 80, so the cat is hurt instead of killed.
void PlayerObject::AddValue(float value) {
  if (CurValueProcess() >= 1) return;
  float max = MaxValue();
  CurValue = std::clamp(CurValue + value, 0.0f, max);
  if (InTutorial() && CurValue > 0.8f * max) {
    CurValue = 0.8f * max;
    Say(eng::texts::PlayerText("就知道人不老实..还好我早有防备为了防止人按这个键喵特意把教程关的柿意值做了一定限制"), kRed, 0.1f);
  }
  if (value > 0) {
    if (CurValueProcess() >= 1) {
      Die();
    } else {
      SetHurt();
    }
  }
}

// The result tells the caller whether the hit counted. Only hits that come through here respect
// the grace time; FinalEffect calls AddValue directly.
bool PlayerObject::TakeHit(eng::Component& source, float value) {
  if (!hitGrace.Admit(source, eng::Time::time())) return false;
  AddValue(value);
  return true;
}

float PlayerObject::SinceHurt() const { return eng::Time::time() - hurtAt; }

void PlayerObject::Die() {
  IsDead = true;
  // The body is frictionless so that it never clings to walls; a cat dying mid-stride would
  // otherwise slide on at walking speed through its death animation.
  if (eng::RigidBody2D* body = r2d.get()) body->setVelocity({0, body->velocity().y});
  SetDead();
}

// Every non-fatal rise through AddValue restarts the blink, including one from FinalEffect that no
// hazard caused.
void PlayerObject::SetHurt() {
  hurtAt = eng::Time::time();
  if (StateMachine) StateMachine->SwitchState(std::make_unique<HurtState>(StateMachine.get()));
}

void PlayerObject::SetDead() {
  if (StateMachine) StateMachine->SwitchState(std::make_unique<DeadState>(StateMachine.get()));
}

// A toggle: the second call undoes the first. The faster walk and stronger jump are paid for with
// an urge that rises twice as fast over time; amounts passed to AddValue are not doubled.
void PlayerObject::SetSpecial() {
  IsSp = !IsSp;
  PhysicData.MoveSpeedModifer = IsSp ? 1.3f : 1;
  PhysicData.JumpForceModifer = IsSp ? 1.2f : 1;
  if (StateMachine) StateMachine->MoveData.MoveSpeed = IsSp ? 1 : 0;
  ValuePlusModifier = IsSp ? 2 : 1;
  if (IsSp) playSound("Zamfi");
  if (eng::SceneObject* particles = Particle_Sp.get()) particles->SetActive(IsSp);
}

void PlayerObject::Say(const std::string& line, eng::Color color, float secondsPerChar) {
  if (GameDialogueMgr* bubble = GetComponent<GameDialogueMgr>()) bubble->Init(line, color, secondsPerChar);
}

void PlayerObject::FinalEffect() {
  float now = eng::Time::time();
  if (!(now > lastUseFinalTime + finalCd)) return;
  // Noted before the roll, so a failed try costs the cooldown too.
  lastUseFinalTime = now;
  int roll = eng::Random::Range(0, 101);
  // The roll is also the amount: 25 relieves by 25, 0 succeeds but relieves nothing, and 70 adds
  // 70, which may kill.
  if (roll <= 39) {
    eng::Log("成供");
    playSound("提示音");
    static const std::array<const char*, 3> lines = {eng::texts::PlayerText("好像有累累舒服喵~"),
                                                     eng::texts::PlayerText("感觉还可以再拉一点喵~"),
                                                     eng::texts::PlayerText("难道真的不会喷发吗喵~")};
    Say(lines[eng::Random::Range(0, 3)], kLightGrey, 0.15f);
    AddValue(static_cast<float>(-roll));
    // Decoration only: the relief above stands even if the template, the object or its body is
    // missing.
    if (auto tpl = eng::Assets::Load<eng::Template>("PersimmonObj")) {
      eng::SceneObject* persimmon = eng::Instantiate(*tpl);
      if (persimmon) {
        persimmon->transform().setPosition(transform().position() + eng::Vec3{0, 1, 0});
        if (auto* body = persimmon->GetComponent<eng::RigidBody2D>()) {
          float r = eng::Random::Range(-1.0f, 1.0f);
          // Normalized, so the push is equally strong at any slant; r at either end leans it 45
          // degrees.
          body->AddForce(eng::Vec2{r, 1}.Normalized() * 200, eng::ForceMode::Force);
        }
      }
    }
  } else {
    eng::Log("失败");
    playSound("哈气");
    static const std::array<const char*, 3> lines = {eng::texts::PlayerText("都是人害的喵!"),
                                                     eng::texts::PlayerText("跟你说过不要按那个键喵!"),
                                                     eng::texts::PlayerText("龙象尽显喵!")};
    // Spoken before AddValue, so the tutorial's limit line, if it comes, comes second.
    Say(lines[eng::Random::Range(0, 3)], kRed, 0.1f);
    AddValue(static_cast<float>(roll));
  }
}

void PlayerObject::DeadOverAnim() {
  eng::Log("显示面板");
  playSound("失败");
  UIMgr::Instance()->ShowPanel<GameOverPanel>(
      E_UILayer::Top, [](GameOverPanel* panel) { panel->UpdateInfo(false); }, false);
}

void PlayerObject::Move() {
  eng::RigidBody2D* body = r2d.get();
  if (!body || !StateMachine) return;
  float x = StateMachine->MoveData.MoveInput.x;
  // Limits falling only: -12 becomes -8, while upward speed passes unchanged.
  float vy = std::max(body->velocity().y, -kMaxFallSpeed);
  if (x == 0) {
    // Sideways speed is set outright each frame, so releasing the input stops the cat at once and
    // pushes from elsewhere do not last.
    body->setVelocity({0, vy});
    return;
  }
  eng::Vec2 p = transform().position().xy();
  unsigned ground = eng::layers::Mask({"Ground"});
  bool leftWall = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y + 0.3f}, {-1, 0}, 0.3f, ground));
  bool rightWall = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y + 0.2f}, {1, 0}, 0.5f, ground));
  // Only a wall on the side walked towards blocks, so the cat can always turn away from it.
  bool blocked = (x < 0 && leftWall) || (x > 0 && rightWall);
  float vx = blocked ? 0 : x * PhysicData.BaseMoveSpeed * PhysicData.MoveSpeedModifer;
  body->setVelocity({vx, vy});
}

void PlayerObject::Jump() {
  if (!StateMachine) return;
  // Returning before the ground check keeps IsGrounded false after take-off, while the rays may
  // still reach the ground just left.
  if (eng::Time::time() - lastJumpTime < jumpCd) return;
  CheckIsGrounded();
  PlayerMoveData& data = StateMachine->MoveData;
  if (!data.IsJumpTrigger || !data.IsGrounded) return;
  eng::RigidBody2D* body = r2d.get();
  if (!body) return;
  // Cleared so that earlier vertical speed neither adds to nor weakens the jump.
  body->setVelocity({body->velocity().x, 0});
  body->AddForce({0, PhysicData.JumpForceModifer * PhysicData.BaseJumpForce}, eng::ForceMode::Force);
  data.IsGrounded = false;
  lastJumpTime = eng::Time::time();
}

// Needs a state machine; Jump checks that before calling.
void PlayerObject::CheckIsGrounded() {
  PlayerMoveData& data = StateMachine->MoveData;
  eng::Vec2 p = transform().position().xy();
  if (debugGroundCheck)
    eng::DebugDraw::Line(p, p + eng::Vec2{0, -groundCheckRadius},
                         data.IsGrounded ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1});
  unsigned mask = eng::layers::Mask({"Ground", "Obstacle", "Collision", "Water"});
  // Water is a trigger area (it holds the buoyancy), yet the cat stands in it and jumps from
  // it; other trigger areas (a platform's rider area, hints) are not ground.
  unsigned water = eng::layers::Mask({"Water"});
  bool hit = false;
  // The side rays keep a cat grounded when its middle hangs over an edge. Rays start 0.15 above
  // the position, so a groundCheckRadius of 0.2 reaches only 0.05 below it.
  for (float dx : {0.0f, 0.4f, -0.4f}) {
    eng::Vec2 from{p.x + dx, p.y + 0.15f};
    hit = eng::Physics2D::Raycast(from, {0, -1}, groundCheckRadius, mask, eng::QueryTriggers::Ignore) ||
          eng::Physics2D::Raycast(from, {0, -1}, groundCheckRadius, water, eng::QueryTriggers::Collide);
    if (hit) break;
  }
  data.IsGrounded = hit;
  URGE_VERBOSE(hit ? "是否接地True" : "是否接地False");  // every frame: verbose only
}
