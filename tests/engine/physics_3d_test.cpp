// The small 3D body: falling, landing on static boxes, walls, and touch begin/end delivered
// to listener components of both objects.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider3D.hpp"
#include "engine/physics/Collision3D.hpp"
#include "engine/physics/PhysicsWorld3D.hpp"
#include "engine/physics/RigidBody3D.hpp"
#include "support/PhysicsScene.hpp"

using namespace eng;

namespace {

// Shared by all Feelers, so it must be cleared at the start of a test that counts its entries.
std::vector<std::string> journal;

// Writes each touch as label:begin:other or label:end:other, so a test can count one side's events
// by exact text.
class Feeler : public Component, public Collision3DListener {
 public:
  std::string label;
  Vec3 lastNormal;
  void OnCollisionBegin3D(const Collision3D& c) override {
    journal.push_back(label + ":begin:" + c.otherObject().name());
    lastNormal = c.normal;
  }
  void OnCollisionEnd3D(const Collision3D& c) override { journal.push_back(label + ":end:" + c.otherObject().name()); }
};

SceneObject* block(const std::string& name, Vec3 pos, Vec3 size) {
  SceneObject* obj = World::Get().CreateObject(name);
  obj->transform().setPosition(pos);
  obj->AddComponent<BoxCollider3D>()->setSize(size);
  return obj;
}

size_t count(const std::string& e) { return static_cast<size_t>(std::count(journal.begin(), journal.end(), e)); }

}  // namespace

using Physics3D = PhysicsScene;

TEST_F(Physics3D, ABodyFallsLandsAndLeavesWithTouchEvents) {
  journal.clear();
  SceneObject* ground = block("Ground", {0, 0, 0}, {10, 1, 10});
  ground->setTag("Ground");
  auto* gf = ground->AddComponent<Feeler>();
  gf->label = "ground";
  SceneObject* hero = block("Hero", {0, 3, 0}, {1, 1, 1});
  auto* rb = hero->AddComponent<RigidBody3D>();
  auto* hf = hero->AddComponent<Feeler>();
  hf->label = "hero";
  Steps(100);
  // The hero is 1 high, so its centre rests half a unit above the ground's top: 0.5 + 0.5 = 1.
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 1e-3f) << "standing on the ground's top at 0.5";
  EXPECT_EQ(rb->velocity().y, 0.0f);
  EXPECT_EQ(count("hero:begin:Ground"), 1u) << "one begin while it keeps standing";
  EXPECT_EQ(count("ground:begin:Hero"), 1u);
  // Each listener gets the normal from its own side, pointing towards the other object: down for
  // the hero, up for the ground.
  EXPECT_EQ(hf->lastNormal, (Vec3{0, -1, 0}));
  EXPECT_EQ(gf->lastNormal, (Vec3{0, 1, 0}));

  // At 8 units a second, five steps of 0.02 lift the body by nearly 0.8, clear of the ground.
  rb->setVelocity({0, 8, 0});
  Steps(5);
  EXPECT_GT(hero->transform().position().y, 1.5f);
  EXPECT_EQ(count("hero:end:Ground"), 1u);
  EXPECT_EQ(count("ground:end:Hero"), 1u);
  Steps(100);
  EXPECT_EQ(count("hero:begin:Ground"), 2u) << "landed again";

  // Switching the body off ends its touches.
  rb->setEnabled(false);
  // Switching off alone delivers nothing; the end of the touch is reported by the next step.
  Steps(1);
  EXPECT_EQ(count("ground:end:Hero"), 2u);
}

TEST_F(Physics3D, WallsStopSidewaysMotionAndGravityCanBeOff) {
  // Centred at 3 and 1 wide, so its near face is at 2.5. The hero's half width of 0.5 stops its
  // centre at 2; unhindered it would reach 5 in these 50 steps.
  block("Wall", {3, 0, 0}, {1, 4, 4});
  SceneObject* hero = block("Hero", {0, 0, 0}, {1, 1, 1});
  auto* rb = hero->AddComponent<RigidBody3D>();
  rb->setUseGravity(false);
  rb->setVelocity({5, 0, 0});
  Steps(50);
  EXPECT_NEAR(hero->transform().position().x, 2.0f, 1e-3f) << "against the wall's face at 2.5";
  EXPECT_EQ(rb->velocity().x, 0.0f);
  EXPECT_EQ(hero->transform().position().y, 0.0f);
  // Slides along the wall while still against it: 50 steps of 0.02 at speed 1 give 1 unit.
  rb->setVelocity({0, 0, 1});
  Steps(50);
  EXPECT_NEAR(hero->transform().position().z, 1.0f, 1e-3f) << "other axes move freely";
  // With the default mass of 1 the impulse takes 2 off the speed, 1 - 2 = -1, and it does so
  // without a step.
  rb->AddForce({0, 0, -2}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().z, -1.0f, 1e-5f);
}
