// The thrower in a yard of our own: the first look at the cat only turns it, the second
// throws; a throw that hits raises the meter by 20, one that misses is gone after 6 s; it
// stands still while attacking and goes back to wandering when the cat has gone; points
// above its path are reached under them; an unwired thrower refuses the map.
#include <gtest/gtest.h>

#include "anim/DudeStates.hpp"
#include "enemy_yard.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/enemies/DudeBulletObject.hpp"
#include "objects/enemies/DudeObject.hpp"

namespace {

using Json = EnemyYard::Json;

constexpr eng::Vec2 kDudeAt{12, 2};
constexpr eng::Vec2 kInSight{10, 2};
constexpr eng::Vec2 kFarAway{40, 2};

// A thrower wandering over x 11..13 on the floor, looking every second within 4 units.
Json Thrower(std::vector<std::pair<std::string, Json>> extra = {}) {
  std::vector<std::pair<std::string, Json>> props = {{"L_Range[0]", 11}, {"L_Range[1]", 2},       {"R_Range[0]", 13},
                                                     {"R_Range[1]", 2},  {"CheckRangeRadius", 4}, {"CheckDistance", 1}};
  props.insert(props.end(), extra.begin(), extra.end());
  return EnemyYard::Enemy(40, "Dude", "Dude", kDudeAt, props);
}

DudeObject& Dude() { return *eng::World::Get().Find("Enemies/Dude")->GetComponent<DudeObject>(); }
eng::RigidBody2D& DudeBody() { return *Dude().GetComponent<eng::RigidBody2D>(); }
eng::Animator& DudeAnimator() { return *eng::World::Get().Find("Enemies/Dude/Body")->GetComponent<eng::Animator>(); }
std::string DudeState() {
  const BaseCharacterState* s = Dude().Machine() ? Dude().Machine()->CurrentState() : nullptr;
  return s ? s->ClassName() : "";
}

DudeBulletObject* Projectile() {
  std::vector<DudeBulletObject*> all;
  for (eng::SceneObject* root : eng::World::Get().roots()) root->GetComponentsInChildren(all);
  return all.empty() ? nullptr : all.front();
}

// Puts the cat in sight and runs until the look that first sees it.
void Alert(EnemyYard& yard) {
  yard.PlaceCat(kInSight);
  ASSERT_TRUE(yard.RunUntil([] { return Dude().Ready(); }, 70)) << "a look within a second finds the cat";
}

}  // namespace

TEST(Thrower, TheFirstSightingTurnsItTowardsTheCatAndTheNextLookThrowsAtIt) {
  EnemyYard yard(EnemyYard::Enemies{Thrower()});
  yard.Seconds(2.5f);
  EXPECT_GE(yard.Log().Count("检测一次"), 2u) << "a look every second";
  EXPECT_GE(yard.Log().Count("改变一次位置"), 3u) << "a new point at start-up and at every look without the cat";
  float tx = Dude().Target().x;
  EXPECT_TRUE(tx >= 11 && tx <= 13) << tx;

  Alert(yard);
  const float seen = yard.App().StateDump()["time"].get<float>();
  EXPECT_EQ(EnemyYard::Projectiles(), 0u) << "the first sighting throws nothing";
  EXPECT_TRUE(yard.Log().Contains("设置一次玩家位置"));
  EXPECT_NEAR(Dude().Target().x, kInSight.x, 0.05f) << "it walks towards the cat";
  EXPECT_FALSE(Dude().Attacking());

  ASSERT_TRUE(yard.RunUntil([] { return EnemyYard::Projectiles() > 0; }, 70));
  const float thrown = yard.App().StateDump()["time"].get<float>();
  EXPECT_NEAR(thrown - seen, 1, 0.05f) << "one look interval after the cat was first seen";
  EXPECT_EQ(EnemyYard::Projectiles(), 1u);
  EXPECT_TRUE(Dude().Attacking());
  EXPECT_EQ(DudeState(), "DudeAttackState");
  EXPECT_EQ(yard.SoundCount("投掷"), 1);
  eng::Vec2 dude = Dude().transform().position().xy();
  eng::Vec2 bone = Projectile()->transform().position().xy();
  EXPECT_NEAR(bone.x, dude.x, 1e-3f);
  EXPECT_NEAR(bone.y, dude.y + 1, 1e-3f) << "made one unit above the thrower";

  // Standing while it attacks; the projectile hits the cat once.
  yard.Frames(1);
  DudeAnimator().Advance(0);
  EXPECT_TRUE(DudeAnimator().GetBool("IsAtk"));
  for (int i = 0; i < 45; ++i) {
    yard.Frames(1);
    ASSERT_EQ(DudeBody().velocity().x, 0) << "frame " << i << " of the attack";
  }
  EXPECT_FLOAT_EQ(yard.Cat().CurValue, 20);
  EXPECT_EQ(yard.Listed("Dude")["x"].get<float>(), Dude().transform().position().x) << "the dump lists it";
}

TEST(Thrower, AThrowThatMissesIsGoneAfterSixSecondsAndWithTheCatGoneItWandersAgain) {
  EnemyYard yard(EnemyYard::Enemies{Thrower()});
  Alert(yard);
  ASSERT_TRUE(yard.RunUntil([] { return EnemyYard::Projectiles() > 0; }, 70));
  yard.PlaceCat(kFarAway);
  eng::Ref<DudeBulletObject> bone(Projectile());
  size_t picks = yard.Log().Count("改变一次位置");

  // The next look finds no cat: the attack ends on the frame after it.
  ASSERT_TRUE(yard.RunUntil([] { return !Dude().Attacking(); }, 70));
  EXPECT_FALSE(Dude().Ready());
  EXPECT_EQ(yard.Log().Count("改变一次位置"), picks + 1) << "a fresh random point";
  yard.Frames(2);
  EXPECT_FALSE(DudeAnimator().GetBool("IsAtk"));
  EXPECT_NE(DudeState(), "DudeAttackState");

  yard.Seconds(6 - 1.2f - 0.2f);
  ASSERT_TRUE(bone) << "alive until its six seconds are up";
  EXPECT_NEAR(bone->transform().position().y, 2.12f, 0.05f) << "it lies on the floor";
  yard.Seconds(0.4f);
  EXPECT_EQ(EnemyYard::Projectiles(), 0u) << "gone six seconds after it was thrown";
  ASSERT_TRUE(bone) << "kept, spent, for the next throw";
  EXPECT_TRUE(bone->Spent());
  EXPECT_FLOAT_EQ(yard.Cat().CurValue, 0) << "it hit nothing";

  // Back in sight: the next throw is the spent projectile again, from rest one unit above the thrower.
  yard.PlaceCat(kInSight);
  ASSERT_TRUE(yard.RunUntil([] { return EnemyYard::Projectiles() > 0; }, 400));
  EXPECT_EQ(Projectile(), bone.get());
  EXPECT_NEAR(bone->transform().position().x, Dude().transform().position().x, 1e-3f);
  EXPECT_NEAR(bone->transform().position().y, Dude().transform().position().y + 1, 1e-3f);
  EXPECT_FLOAT_EQ(bone->transform().rotation(), 0);
}

TEST(Thrower, APointAboveItsPathIsReachedUnderneathAndTheWalkKeepsPlaying) {
  // Points 3 to 4 units above the floor, 5 units off; it never looks for the cat.
  EnemyYard yard(EnemyYard::Enemies{
      Thrower({{"L_Range[0]", 16.5f}, {"L_Range[1]", 5}, {"R_Range[0]", 17.5f}, {"R_Range[1]", 6}, {"CheckDistance", 1000}})});
  float longestWalk = 0;
  ASSERT_TRUE(yard.RunUntil(
      [&] {
        if (DudeAnimator().IsInState("Walk")) longestWalk = std::max(longestWalk, DudeAnimator().normalizedTime());
        return std::abs(Dude().transform().position().x - Dude().Target().x) < 0.3f;
      },
      240));
  EXPECT_GT(longestWalk, 3) << "the walk cycle ran on through the walk, not restarted every frame";
  for (int i = 0; i < 120; ++i) {
    yard.Frames(1);
    ASSERT_EQ(DudeBody().velocity().x, 0) << "it stays under the point, frame " << i;
  }
  EXPECT_EQ(DudeState(), "DudeIdleState");
  EXPECT_FALSE(DudeAnimator().GetBool("IsMove"));
}

TEST(Thrower, AThrowerWithoutItsProjectileRefusesTheMap) {
  EnemyYard yard(EnemyYard::Enemies{Thrower({{"bullet", ""}})}, 7, false);
  ASSERT_TRUE(yard.RunUntil([] { return eng::World::Get().activeSceneName() == "MenuScene"; }, 120));
  EXPECT_TRUE(yard.Log().Contains(eng::LogLevel::Error, "Enemies/Dude (id 40): DudeObject.bullet is required and not set"));
}

TEST(Thrower, AProjectileLyingOnTheFloorHurtsOncePerTouchNotAtEveryStepOverIt) {
  EnemyYard yard(EnemyYard::Enemies{});
  auto tpl = eng::Assets::Load<eng::Template>("Enemies/DudeBullet");
  ASSERT_TRUE(tpl);
  eng::SceneObject* bone = eng::Instantiate(*tpl);
  ASSERT_NE(bone, nullptr);
  bone->transform().setPosition({20, 2.2f, 0});
  yard.PlaceCat({17, 2});
  yard.Seconds(0.5f);  // it has settled on the floor
  // Stepping back and forth over it within a moment: one touch.
  int hits = 0;
  float last = yard.Cat().CurValue;
  auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      yard.Frames(1);
      if (yard.Cat().CurValue > last) ++hits;
      last = yard.Cat().CurValue;
    }
  };
  for (float x : {20.0f, 18.5f, 20.0f, 18.5f}) {
    yard.PlaceCat({x, 2});
    watch(6);
  }
  EXPECT_EQ(hits, 1);
  EXPECT_FLOAT_EQ(yard.Cat().CurValue, 20);
  EXPECT_EQ(yard.SoundCount("骨头"), 1) << "the hit's own sound";
  // Past the grace, a new touch hits again, as every new contact does.
  yard.PlaceCat({17, 2});
  yard.Seconds(1);
  yard.PlaceCat({20, 2});
  watch(6);
  EXPECT_EQ(hits, 2);
  EXPECT_FLOAT_EQ(yard.Cat().CurValue, 40);
}
