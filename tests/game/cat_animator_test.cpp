// The cat's animator controller (Anim/Cat): which clip the eight parameters pick, which frames
// and facing it shows, the death event and the tap animations.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "objects/PlayerAnimOverObject.hpp"
#include "support/HeadlessApp.hpp"

namespace {

// Runs the cat's animator controller on a bare body object, without the player's own state
// machine. The tests take over that role: they set the animator's parameters, step frames, and
// read back the state name, the sprite path, the flip and the body's scale. A parameter keeps its
// value until the test changes it, so each change of state depends on everything set before it.
// The stored player data must be written before Start, and a last frame lets the controller settle
// in Idle.
struct CatBody : HeadlessApp {
  eng::SceneObject* body = nullptr;
  eng::Animator* animator = nullptr;
  eng::SpriteRenderer* sprite = nullptr;

  CatBody() {
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Start();
    Frames(2);
    body = eng::World::Get().CreateObject("Body");
    sprite = body->AddComponent<eng::SpriteRenderer>();
    body->AddComponent<PlayerAnimOverObject>();
    animator = body->AddComponent<eng::Animator>();
    animator->SetController(eng::AnimatorController::Load("Anim/Cat"));
    Frames(1);
  }
  std::string State() const { return animator->currentStateName(); }
};

}  // namespace

TEST(CatAnimator, IdlesFacingRightAndTurnsWithDir) {
  CatBody c;
  EXPECT_EQ(c.State(), "Idle");
  EXPECT_EQ(c.sprite->sprite, "Art/Cat/idle_0");
  EXPECT_FALSE(c.sprite->flipX) << "the frames face right";
  c.animator->SetFloat("Dir", 0);
  c.Frames(1);
  // Dir 0 turns the sprite left by flipping it and 1 turns it right again, so one set of frames
  // serves both directions.
  EXPECT_TRUE(c.sprite->flipX);
  c.Frames(40);
  EXPECT_EQ(c.sprite->sprite, "Art/Cat/idle_1") << "the idle loop's second frame";
  c.animator->SetFloat("Dir", 1);
  c.Frames(1);
  EXPECT_FALSE(c.sprite->flipX);
}

TEST(CatAnimator, WalksOnlyWhileMoveSpeedIsUp) {
  CatBody c;
  c.animator->SetFloat("MoveSpeed", 1);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Walk");
  std::string first = c.sprite->sprite;
  c.Frames(8);
  EXPECT_NE(c.sprite->sprite, first) << "the walk cycle moves on";
  // rfind with start position 0 can match only at the beginning, so this tests the prefix and
  // accepts whichever walk frame is showing.
  EXPECT_EQ(c.sprite->sprite.rfind("Art/Cat/walk_", 0), 0u);
  c.animator->SetFloat("MoveSpeed", 0);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Idle");
}

TEST(CatAnimator, AJumpPlaysItsRiseBeforeTheFallAndLandsBackInIdle) {
  CatBody c;
  c.animator->SetBool("IsJump", true);
  c.animator->SetBool("IsGround", false);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Jump");
  // The state machine leaves its jump state a frame later; the clip still plays the rise.
  c.animator->SetBool("IsJump", false);
  c.animator->SetBool("IsFall", true);
  // Eleven frames after the jump began, the parameters already ask for the fall, but the rise must
  // still be showing. Thirty frames later it has to be over.
  c.Frames(10);
  EXPECT_EQ(c.State(), "Jump");
  EXPECT_EQ(c.sprite->sprite, "Art/Cat/jump_0");
  c.Frames(30);
  EXPECT_EQ(c.State(), "Fall");
  c.Frames(20);
  EXPECT_EQ(c.sprite->sprite, "Art/Cat/fall_0");
  c.animator->SetBool("IsFall", false);
  c.animator->SetBool("IsGround", true);
  c.animator->SetBool("IsLand", true);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Land");
  EXPECT_EQ(c.sprite->sprite, "Art/Cat/land_0");
  c.animator->SetBool("IsLand", false);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Idle");
}

TEST(CatAnimator, SquashesKeepTheFeetOnThePivot) {
  CatBody c;
  c.animator->SetBool("IsLand", true);
  for (int i = 0; i < 12; ++i) {
    c.Frames(1);
    eng::Vec2 scale = c.body->transform().localScale();
    float y = c.body->transform().localPosition().y;
    // The body's height must shrink with its scale. At a scale of 0.8 it would sit at 0.456, while
    // a fixed 0.57 would lift the feet off the ground.
    EXPECT_NEAR(y, 0.57f * scale.y, 1e-4f) << "frame " << i;
    if (i == 0) {
      EXPECT_LT(scale.y, 1) << "a landing squashes";
    }
  }
  c.animator->SetBool("IsLand", false);
  c.Frames(1);
  // The test leaves the landing after only 12 frames, so this also checks that a half-finished
  // squash does not stay on the body.
  EXPECT_FLOAT_EQ(c.body->transform().localScale().y, 1) << "idle stands at full height";
}

TEST(CatAnimator, HurtFlinchesAndReturnsToIdle) {
  CatBody c;
  // MoveSpeed stays at 1 for the whole test, so the end shows that Hurt goes to Idle first and not
  // straight back to Walk.
  c.animator->SetFloat("MoveSpeed", 1);
  c.Frames(1);
  c.animator->SetBool("IsHurt", true);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Hurt");
  EXPECT_EQ(c.sprite->sprite, "Art/Cat/hurt_0");
  c.animator->SetBool("IsHurt", false);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Idle");
}

TEST(CatAnimator, TheDeathAnimationCallsDeadOnceAtItsEndAndNothingLeavesIt) {
  CatBody c;
  c.animator->SetBool("IsDead", true);
  c.Frames(1);
  EXPECT_EQ(c.State(), "Dead");
  // Both parameters would normally pull the cat into another state. They stay set to the end, so
  // Dead has to hold against them the whole time.
  c.animator->SetBool("IsHurt", true);
  c.animator->SetBool("IsJump", true);
  // The last sprite is already showing after 61 frames, but the event has not fired. It has to
  // come within the next 30.
  c.Frames(60);
  EXPECT_EQ(c.State(), "Dead");
  EXPECT_EQ(c.sprite->sprite, "Art/Cat/dead_2");
  EXPECT_EQ(c.Log().Count("死亡"), 0u) << "not before the end";
  c.Frames(30);
  EXPECT_EQ(c.Log().Count("死亡"), 1u);
  // Two more seconds would reveal a looping clip, which would log the death again.
  c.Frames(120);
  EXPECT_EQ(c.Log().Count("死亡"), 1u) << "the clip holds its last frame";
  EXPECT_EQ(c.State(), "Dead");
}

TEST(CatAnimator, TapAnimationsPlayTheirFramesThenIdleAndGiveWayToAJump) {
  CatBody c;
  for (const char* name : {"Anim1", "Anim2", "Anim3"}) {
    c.animator->Play(name);
    c.Frames(1);
    EXPECT_EQ(c.State(), name);
    // substr(4) drops "Anim" and keeps the number, so "Anim2" expects "Art/Cat/anim2_0".
    std::string frame = "Art/Cat/anim" + std::string(name).substr(4) + "_0";
    EXPECT_EQ(c.sprite->sprite, frame);
    // With the frame above this makes 62, just over a second at 60 a second, by which time each
    // tap clip must have ended by itself.
    c.Frames(61);
    EXPECT_EQ(c.State(), "Idle") << name;
  }
  c.animator->SetBool("IsJump", true);
  c.Frames(1);
  // IsJump is still set, so a frame after this request the state must read Jump, not Anim2.
  c.animator->Play("Anim2");
  c.Frames(1);
  EXPECT_EQ(c.State(), "Jump") << "no tap animation in mid-jump";
}
