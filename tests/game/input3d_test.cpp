// The keyboard controller on a 2D and on a 3D rigid body: speeding up and slowing down in the
// physics step, charged jumps, jumps in the air, landing on "Ground", and missing bodies.
#include <gtest/gtest.h>

#include <string>

#include "PlayerInputObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/BoxCollider3D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/time/Time.hpp"
#include "support/PhysicsScene.hpp"

using eng::Vec2;
using eng::Vec3;

namespace {

// One frame lasts one physics step, 0.02 s, so the tests can count steps by counting frames.
constexpr float kStep = eng::Time::kPhysicsStep;

// Runs as the App does, one physics step a frame: keys, clock, physics step, frame updates.
class KeyboardController : public PhysicsScene, public ::testing::WithParamInterface<bool> {
 protected:
  // Clock and key states are static and outlive a test, so they are reset here.
  void SetUp() override {
    PhysicsScene::SetUp();
    eng::Time::Reset();
    eng::Input::Reset();
  }
  void TearDown() override {
    // Some tests end with a key still held; without this it would stay down for whatever runs
    // next.
    eng::Input::Reset();
    PhysicsScene::TearDown();
  }
  bool Is2D() const { return GetParam(); }

  // A body of the kind under test with the controller; gravity only when asked.
  PlayerInputObject* Hero(Vec2 pos = {0, 5}, bool gravity = false, bool bodyOfItsKind = true, bool otherBody = false) {
    obj = eng::World::Get().CreateObject("Hero");
    // Built while inactive, so the body and useRigidbody2D are in place when the controller wakes.
    // It looks for its body on activation, and would otherwise miss it or look for the wrong kind.
    obj->SetActive(false);
    obj->transform().setPosition({pos.x, pos.y, 0});
    // With bodyOfItsKind the body matches the parameter. Without it, otherBody asks for the
    // opposite kind, and if both are false there is no body at all. For a 2D run with (false,
    // true), make2D is false and make3D true.
    bool make2D = bodyOfItsKind ? Is2D() : otherBody && !Is2D();
    bool make3D = bodyOfItsKind ? !Is2D() : otherBody && Is2D();
    if (make2D) {
      auto* rb = obj->AddComponent<eng::RigidBody2D>();
      // Without gravity the vertical velocity changes only through jumps, so tests can compare it
      // exactly.
      rb->setGravityScale(gravity ? 1 : 0);
      rb->setFixedRotation(true);
      obj->AddComponent<eng::BoxCollider2D>()->setSize({1, 1});
    }
    if (make3D) {
      obj->AddComponent<eng::RigidBody3D>()->setUseGravity(gravity);
      obj->AddComponent<eng::BoxCollider3D>()->setSize({1, 1, 1});
    }
    auto* c = obj->AddComponent<PlayerInputObject>();
    c->useRigidbody2D = Is2D();
    obj->SetActive(true);
    return c;
  }
  // Ground of either kind, its top at y 0.
  eng::SceneObject* Floor(const char* tag, float x = 0, float width = 20) {
    eng::SceneObject* f = Is2D() ? Box("Floor", {x, -0.5f}, {width, 1}) : eng::World::Get().CreateObject("Floor");
    f->setTag(tag);
    if (!Is2D()) {
      f->transform().setPosition({x, -0.5f, 0});
      f->AddComponent<eng::BoxCollider3D>()->setSize({width, 1, 4});
    }
    return f;
  }
  // Reads whichever body the hero has, not the one the parameter names, so it also works when only
  // the other kind was added. Needs one of the two.
  Vec2 Velocity() const {
    if (auto* rb = obj->GetComponent<eng::RigidBody2D>()) return rb->velocity();
    Vec3 v = obj->GetComponent<eng::RigidBody3D>()->velocity();
    return v.xy();
  }
  void SetVelocity(Vec2 v) const {
    if (auto* rb = obj->GetComponent<eng::RigidBody2D>()) rb->setVelocity(v);
    else obj->GetComponent<eng::RigidBody3D>()->setVelocity({v.x, v.y, 0});
  }
  static void Frame(const char* key = nullptr, bool down = false) {
    // The order matters: the key is set after the input frame begins, and the physics step runs
    // before the frame updates. A key is therefore read at the end of its own frame and changes
    // the running speed from the next step on, while a jump sets the velocity in the same frame.
    eng::Input::BeginFrame();
    if (key) eng::Input::SetKey(key, down);
    eng::Time::BeginFrame(kStep);
    eng::World& w = eng::World::Get();
    w.RunStarts();
    eng::Time::BeginPhysicsStep();
    w.RunPhysicsStep();
    eng::physics::Step(kStep);
    eng::Time::EndPhysicsStep();
    w.RunStarts();
    w.RunFrame();
    w.RunAfterFrame();
    w.EndFrame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  eng::SceneObject* obj = nullptr;
};

std::string Kind(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Body2D" : "Body3D"; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Bodies, KeyboardController, ::testing::Bool(), Kind);

TEST_P(KeyboardController, SpeedsUpToFiveInThirteenStepsAndStopsInNine) {
  Hero();
  Frame("right", true);  // read in this frame, used from the next step on
  int steps = 0;
  // Each step adds 0.4, so 5 is reached in the 13th (5 / 0.4 = 12.5), where the last gain is cut
  // to fit. The limit of 50 keeps a failure from looping forever.
  while (Velocity().x < 5 && steps < 50) {
    Frame();
    ++steps;
    EXPECT_NEAR(Velocity().x, std::min(5.0f, 0.4f * steps), 1e-4f);
  }
  EXPECT_EQ(steps, 13);
  // This frame's physics step still runs with the key held, so slowing starts from the full 5 and
  // takes 9 steps of 0.6 (5 / 0.6 = 8.3).
  Frame("right", false);
  steps = 0;
  while (Velocity().x > 0 && steps < 50) {
    Frame();
    ++steps;
    EXPECT_NEAR(Velocity().x, std::max(0.0f, 5 - 0.6f * steps), 1e-4f);
  }
  EXPECT_EQ(steps, 9);
}

TEST_P(KeyboardController, TurningAroundSlowsWithTheDeceleration) {
  Hero();
  SetVelocity({5, 0});
  Frame("left", true);
  // The step inside the previous frame ran before the key was read and already slowed the body, so
  // the speed is set again. The measured step then gives 5 - 0.6 = 4.4; the acceleration of 0.4
  // would give 4.6.
  SetVelocity({5, 0});
  Frame();
  EXPECT_NEAR(Velocity().x, 4.4f, 1e-4f) << "the target -5 is no faster than 5: slowing down";
}

TEST_P(KeyboardController, ChargedJumpsGrowWithTheHoldAndFireByThemselvesAtFullCharge) {
  struct Case {
    const char* what;
    int heldFrames;  // frames of holding, the key-down and key-up frames included
    float velocity;
    int jumpsLeft;
  };
  // Five frames are 0.1 s, a fifth of the full 0.5 s; 6.4 fits a straight rise from 5 to 12 (5 +
  // 0.2 * 7). Thirty frames are 0.6 s, past the full charge, so that jump fires before the
  // release.
  for (Case c : {Case{"released after 0.1 s", 5, 6.4f, 1}, Case{"held to 0.5 s", 30, 12, 1}}) {
    SCOPED_TRACE(c.what);
    PlayerInputObject* hero = Hero();
    Frame("space", true);
    float fired = 0;
    // Starts at 2 and stops one short, because the key-down and key-up frames outside the loop
    // count as held.
    for (int i = 2; i < c.heldFrames; ++i) {
      Frame();
      if (fired == 0 && Velocity().y != 0) {
        fired = Velocity().y;
        EXPECT_TRUE(eng::Input::GetKey("space")) << "it fires while the key is still held";
        // Cleared so that a second jump on release would show up as a velocity other than 0.
        SetVelocity({0, 0});
      }
    }
    Frame("space", false);
    if (fired == 0) fired = Velocity().y;
    else EXPECT_EQ(Velocity().y, 0) << "the later release does nothing";
    EXPECT_NEAR(fired, c.velocity, 1e-3f);
    EXPECT_EQ(hero->JumpsLeft(), c.jumpsLeft);
    EXPECT_FALSE(hero->IsChargingJump());
    eng::World::Get().Destroy(obj);
    Frame();
  }
}

TEST_P(KeyboardController, TwoJumpsInTheAirThenAKeyDownStartsNoCharge) {
  PlayerInputObject* hero = Hero();
  for (int jump = 0; jump < 2; ++jump) {
    Frame("space", true);
    Frame("space", false);
  }
  EXPECT_EQ(hero->JumpsLeft(), 0);
  // The two jumps left an upward velocity; from 0, a third would be visible.
  SetVelocity({0, 0});
  Frame("space", true);
  EXPECT_FALSE(hero->IsChargingJump());
  // 0.6 s, longer than a full charge, so a charge wrongly started would have fired by now.
  Frames(30);
  Frame("space", false);
  EXPECT_EQ(Velocity().y, 0);
}

TEST_P(KeyboardController, AHoldTimeOfZeroFiresTheFullJumpAtTheKeyDown) {
  PlayerInputObject* hero = Hero();
  // With no hold time there is no span to measure the charge against; it must count as full at
  // once.
  hero->maxJumpHoldTime = 0;
  Frame("space", true);
  EXPECT_FLOAT_EQ(Velocity().y, 12);
}

TEST_P(KeyboardController, LandingOnGroundRefillsTheJumpsAndNothingElseDoes) {
  PlayerInputObject* hero = Hero({0, 1}, true);
  Floor("Untagged");
  // Uses one jump in the air, so that a refill on landing could be told from a count that was full
  // anyway.
  Frame("space", true);
  Frame("space", false);
  EXPECT_EQ(hero->JumpsLeft(), 1);
  Frames(120);
  EXPECT_LT(obj->transform().position().y, 1) << "it came down on the floor";
  EXPECT_EQ(hero->JumpsLeft(), 1) << "a floor not tagged Ground refills nothing";
  EXPECT_EQ(Is2D() ? hero->GroundContacts2D() : hero->GroundContacts3D(), 0);

  eng::World::Get().Destroy(eng::World::Get().Find("Floor"));
  // Lets the old floor go before its replacement is made in the same place.
  Frame();
  Floor("Ground", 0, 4);
  Frames(120);
  EXPECT_EQ(Is2D() ? hero->GroundContacts2D() : hero->GroundContacts3D(), 1);
  EXPECT_EQ(Is2D() ? hero->GroundContacts3D() : hero->GroundContacts2D(), 0) << "only the chosen body's contacts count";
  EXPECT_EQ(hero->JumpsLeft(), 2);

  // Walking off the ledge keeps both jumps.
  Frame("right", true);
  Frames(90);
  // The floor ends at x 2 and the body is 1 wide, so beyond x 2.5 it has left the floor.
  EXPECT_GT(obj->transform().position().x, 3);
  EXPECT_EQ(Is2D() ? hero->GroundContacts2D() : hero->GroundContacts3D(), 0);
  EXPECT_EQ(hero->JumpsLeft(), 2);
}

namespace {

// Contact events by hand, to count two grounds at once.
struct Contacts {
  eng::SceneObject* ground1;
  eng::SceneObject* ground2;
  eng::SceneObject* plain;
  void Send(PlayerInputObject* hero, bool is2D, eng::SceneObject* other, bool begin) const {
    // The 2D events are methods of the component itself, the 3D ones belong to a separate listener
    // interface, hence the two routes. Only the other collider is filled in.
    eng::Component& c = *hero;
    if (is2D) {
      eng::Collision2D contact;
      contact.other = other->GetComponent<eng::Collider2D>();
      begin ? c.OnCollisionBegin(contact) : c.OnCollisionEnd(contact);
    } else {
      eng::Collision3D contact;
      contact.other = other->GetComponent<eng::BoxCollider3D>();
      auto& l = static_cast<eng::Collision3DListener&>(*hero);
      begin ? l.OnCollisionBegin3D(contact) : l.OnCollisionEnd3D(contact);
    }
  }
};

}  // namespace

TEST_P(KeyboardController, JumpsAreRefilledOnlyWhenTheGroundCountGoesFromZeroToOne) {
  PlayerInputObject* hero = Hero();
  // All floors lie well away from the hero, who has no gravity, so the contacts sent by hand are
  // the only ones counted.
  Contacts k{Floor("Ground", -5, 2), Floor("Ground", 5, 2), Floor("Untagged", 20, 2)};
  auto count = [&] { return Is2D() ? hero->GroundContacts2D() : hero->GroundContacts3D(); };
  auto jump = [&] {
    Frame("space", true);
    Frame("space", false);
  };
  jump();
  jump();
  ASSERT_EQ(hero->JumpsLeft(), 0);
  k.Send(hero, Is2D(), k.plain, true);
  EXPECT_EQ(hero->JumpsLeft(), 0);
  k.Send(hero, Is2D(), k.ground1, true);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(hero->JumpsLeft(), 2);
  // Brings the count down to 1, so that a refill by the second ground would be noticed.
  jump();
  k.Send(hero, Is2D(), k.ground2, true);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(hero->JumpsLeft(), 1) << "a second ground refills nothing";
  k.Send(hero, Is2D(), k.ground1, false);
  EXPECT_EQ(count(), 1);
  k.Send(hero, Is2D(), k.ground2, false);
  // The same end is sent twice on purpose: the count must stop at 0, or the next landing would not
  // go from 0 to 1 and would refill nothing.
  k.Send(hero, Is2D(), k.ground2, false);
  EXPECT_EQ(count(), 0) << "never below zero";
  EXPECT_EQ(hero->JumpsLeft(), 1) << "leaving the ground takes no jump";
  Frame("space", true);
  ASSERT_TRUE(hero->IsChargingJump());
  k.Send(hero, Is2D(), k.ground1, true);
  EXPECT_FALSE(hero->IsChargingJump()) << "a landing cancels the charge";
  EXPECT_EQ(hero->JumpsLeft(), 2);
}

TEST_P(KeyboardController, WithoutABodyOfItsKindItSaysWhichAndSwitchesItselfOff) {
  eng::log::Capture log;
  // Gets only the other kind of body. The error is expected before any frame has run, so the
  // capture has to exist before the hero is activated.
  PlayerInputObject* hero = Hero({0, 5}, false, false, true);
  const char* wanted = Is2D() ? "[PlayerInputObject] 找不到 Rigidbody2D，请添加或取消勾选 useRigidbody2D。"
                              : "[PlayerInputObject] 找不到 Rigidbody（3D），请添加或勾选 useRigidbody2D。";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, wanted));
  EXPECT_FALSE(hero->enabled());
  Frame("right", true);
  Frames(5);
  EXPECT_EQ(Velocity().x, 0) << "the other kind of body is left alone";
  EXPECT_FALSE(hero->enabled());
}

TEST(KeyboardControllerSettings, EditedValuesAreKeptInTheirRanges) {
  // Stands alone without a scene object, as only its fields are checked.
  PlayerInputObject c;
  c.maxSpeed = -1;
  c.acceleration = -2;
  c.deceleration = -3;
  c.minJumpVelocity = -4;
  c.maxJumpHoldTime = -5;
  c.maxJumps = 0;
  c.maxJumpVelocity = -6;
  c.OnValidate();
  EXPECT_EQ(c.maxSpeed, 0);
  EXPECT_EQ(c.acceleration, 0);
  EXPECT_EQ(c.deceleration, 0);
  EXPECT_EQ(c.minJumpVelocity, 0);
  EXPECT_EQ(c.maxJumpHoldTime, 0);
  EXPECT_EQ(c.maxJumps, 1);
  // The lower limit is the shortest jump after its own correction: -4 becomes 0 first, then -6 is
  // raised to 0. In the other order it would end at -4.
  EXPECT_EQ(c.maxJumpVelocity, 0) << "at least the (raised) shortest jump";
  c.minJumpVelocity = 8;
  c.maxJumpVelocity = 6;
  c.OnValidate();
  EXPECT_EQ(c.maxJumpVelocity, 8);
}
