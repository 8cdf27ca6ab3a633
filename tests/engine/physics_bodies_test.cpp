// 2D bodies: gravity and landing, the layer matrix, forces and impulses, bodies that follow
// their transforms, compound bodies and colliders switched off and on.
#include <nlohmann/json.hpp>

#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PhysicsSettings.hpp"
#include "support/PhysicsScene.hpp"

using namespace eng;

using PhysicsBodies = PhysicsScene;

// The ground is 1 high around y 0, so its top is at 0.5; half the crate's height on top of that
// puts its centre at 1.0. The short run catches it falling, the long one gives it time to settle.
TEST_F(PhysicsBodies, BoxFallsAndComesToRestOnStaticGround) {
  Box("Ground", {0, 0}, {20, 1}, "Ground");
  SceneObject* crate = Box("Crate", {0, 5}, {1, 1}, "Default", true);
  Steps(10);
  EXPECT_LT(Pos(crate).y, 5.0f) << "gravity pulls it down";
  EXPECT_LT(crate->GetComponent<RigidBody2D>()->velocity().y, -1.0f);
  Steps(200);
  EXPECT_NEAR(Pos(crate).y, 1.0f, 0.02f) << "resting on the ground's top face at 0.5";
  EXPECT_NEAR(crate->GetComponent<RigidBody2D>()->velocity().y, 0.0f, 0.01f);
  EXPECT_NEAR(Pos(crate).x, 0.0f, 1e-3f);
}

TEST_F(PhysicsBodies, LayersThatDontCollidePassThroughEachOther) {
  // Names the pair as Item, Ground, while the check below asks for Ground, Item: one entry must
  // cover both directions.
  nlohmann::json project = nlohmann::json::parse(R"({"physics": {"ignoreCollisions": [["Item", "Ground"]]}})");
  PhysicsSettings settings;
  std::string error;
  ASSERT_TRUE(PhysicsSettings::Read(project, settings, error)) << error;
  PhysicsWorld::Get().Configure(settings);
  Box("Ground", {0, 0}, {20, 1}, "Ground");
  SceneObject* ghost = Box("Ghost", {-2, 3}, {1, 1}, "Item", true);
  // The control: same height and size as the ghost, on a layer that still collides. It stands 4
  // units away so the two never touch.
  SceneObject* crate = Box("Crate", {2, 3}, {1, 1}, "Default", true);
  Steps(100);
  EXPECT_LT(Pos(ghost).y, -3.0f);
  EXPECT_NEAR(Pos(crate).y, 1.0f, 0.02f);
  EXPECT_FALSE(PhysicsWorld::Get().LayersCollide(layers::NameToLayer("Ground"), layers::NameToLayer("Item")));
  EXPECT_TRUE(PhysicsWorld::Get().LayersCollide(layers::NameToLayer("Ground"), layers::NameToLayer("Player")));

  // Switched back at run time: the next one lands.
  PhysicsWorld::Get().SetLayersCollide(layers::NameToLayer("Item"), layers::NameToLayer("Ground"), true);
  // A new box, since the first ghost is already far below the ground. At x -6 it is still over the
  // ground, which reaches from -10 to 10, and clear of the crate.
  SceneObject* second = Box("Ghost2", {-6, 3}, {1, 1}, "Item", true);
  Steps(100);
  EXPECT_NEAR(Pos(second).y, 1.0f, 0.02f);
}

// Each row gives a JSON text and a piece of the message it must produce. The second row is read
// again by its index after the loop, so rows may not be put before it without changing that index.
TEST_F(PhysicsBodies, SettingsAreReadWithClearErrors) {
  struct Case {
    const char* json;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {R"({})", nullptr},
      {R"({"physics": {"gravity": [0, -20], "queriesHitTriggers": true, "ignoreCollisions": [["UI", "*"]]}})", nullptr},
      {R"({"physics": {"gravity": [0]}})", "physics.gravity must be [x, y]"},
      {R"({"physics": {"gravity": [0, -1e30]}})", "physics.gravity must be [x, y], each within ±10000"},
      {R"({"physics": {"ignoreCollisions": [["Nowhere", "Ground"]]}})", "unknown layer 'Nowhere'"},
      {R"({"physics": {"ignoreCollisions": [["Ground"]]}})", "list of [layer, layer] pairs"},
      {R"({"physics": {"debugDraw": 1}})", "physics.debugDraw must be true or false"},
  };
  for (const Case& c : cases) {
    // New settings and a new error text for each row, so nothing read from one row can hide a
    // failure in the next.
    PhysicsSettings s;
    std::string error;
    bool ok = PhysicsSettings::Read(nlohmann::json::parse(c.json), s, error);
    if (!c.error) {
      EXPECT_TRUE(ok) << c.json << ": " << error;
    } else {
      EXPECT_FALSE(ok) << c.json;
      // Looks for the text anywhere in the message, which leaves Read free to say more around it.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  PhysicsSettings s;
  std::string error;
  ASSERT_TRUE(PhysicsSettings::Read(nlohmann::json::parse(cases[1].json), s, error));
  PhysicsWorld::Get().Configure(s);
  // The accepted row pairs UI with "*", so UI must miss every layer; layer 0 and Item are the two
  // tried, with UI once first and once second.
  int ui = layers::NameToLayer("UI");
  EXPECT_FALSE(PhysicsWorld::Get().LayersCollide(ui, 0));
  EXPECT_FALSE(PhysicsWorld::Get().LayersCollide(layers::NameToLayer("Item"), ui)) << "the matrix is symmetric";
  EXPECT_EQ(PhysicsWorld::Get().gravity(), (Vec2{0, -20}));
}

TEST_F(PhysicsBodies, ContinuousForceActsOverOneStepAndImpulseAtOnce) {
  SceneObject* puck = Box("Puck", {0, 0}, {1, 1}, "Default", true);
  auto* rb = puck->GetComponent<RigidBody2D>();
  // Without gravity, the velocity comes from the forces given here alone.
  rb->setGravityScale(0);
  rb->setMass(2);
  rb->AddForce({10, 0});
  rb->AddForce({10, 0});
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0})) << "a force acts in the step, not before";
  Steps(1);
  // Two forces of 10 on mass 2 over a step of 0.02 s: 20 * 0.02 / 2 = 0.2.
  EXPECT_NEAR(rb->velocity().x, 20 * 0.02f / 2, 1e-5f) << "forces given before a step add up";
  Steps(3);
  // Three more steps leave 0.2 as it was; a force that stayed on would have brought it to 0.8.
  EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-5f) << "the force is spent after its step";

  // No step is run before the check: 4 / 2 = 2 at once.
  rb->AddForce({0, 4}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f) << "an impulse changes the velocity at once";

  // Given before the body exists, both wait for it.
  SceneObject* fresh = Box("Fresh", {5, 0}, {1, 1}, "Default", true);
  auto* frb = fresh->GetComponent<RigidBody2D>();
  frb->setGravityScale(0);
  frb->AddForce({0, 6}, ForceMode::Impulse);
  frb->AddForce({50, 0});
  Steps(1);
  // The box keeps its default mass, which the numbers show to be 1: an impulse of 6 gives 6, and
  // 50 * 0.02 gives 1.
  EXPECT_NEAR(frb->velocity().y, 6.0f, 1e-4f);
  EXPECT_NEAR(frb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsBodies, BodySettingsShapeTheMotion) {
  // The three boxes stand 5 apart with nothing below, so they fall freely and differ only in the
  // setting under test.
  SceneObject* slow = Box("Slow", {0, 10}, {1, 1}, "Default", true);
  slow->GetComponent<RigidBody2D>()->setGravityScale(0.5f);
  SceneObject* fast = Box("Fast", {5, 10}, {1, 1}, "Default", true);
  SceneObject* damped = Box("Damped", {10, 10}, {1, 1}, "Default", true);
  damped->GetComponent<RigidBody2D>()->setLinearDamping(5);
  Steps(25);
  float fell = 10 - Pos(fast).y;
  // The distance fallen in a given time grows in proportion to gravity, so half the scale gives
  // half the fall. It is compared with the fast box and not with a fixed number.
  EXPECT_NEAR(10 - Pos(slow).y, fell * 0.5f, 0.02f);
  EXPECT_LT(10 - Pos(damped).y, fell * 0.5f);

  SceneObject* kin = Box("Kinematic", {0, -5}, {1, 1}, "Default", true);
  auto* krb = kin->GetComponent<RigidBody2D>();
  // Box made it dynamic; switched over, it ignores gravity, and 50 steps of 0.02 s at speed 2
  // carry it 2 units while y stays at -5.
  krb->setBodyType(BodyType::Kinematic);
  krb->setVelocity({2, 0});
  Steps(50);
  EXPECT_NEAR(Pos(kin).x, 2.0f, 1e-3f) << "kinematic bodies move by their velocity only";
  EXPECT_NEAR(Pos(kin).y, -5.0f, 1e-5f);
}

TEST_F(PhysicsBodies, TransformMovedCollidersKeepInStepAndCarryWhatStandsOnThem) {
  // No body is asked for, so the lift is a bare collider that the game moves through its
  // transform. Its half height of 0.25 and the crate's 0.5 give the resting height of 0.75.
  SceneObject* lift = Box("Lift", {0, 0}, {4, 0.5f}, "Ground");
  SceneObject* crate = Box("Crate", {0, 0.75f}, {1, 1}, "Default", true);
  Steps(20);
  // The height actually reached, so the small settling error is not counted as part of the ride.
  float rest = Pos(crate).y;
  EXPECT_NEAR(rest, 0.75f, 0.02f);
  // The game moves the lift by its transform every step: up 2 units over one second.
  for (int i = 0; i < 50; ++i) {
    // 0.04 per step of 0.02 s is a speed of 2 units a second. Stepping after each small move is
    // what lets the crate be carried and not left behind.
    lift->transform().Translate({0, 0.04f, 0});
    Steps(1);
  }
  // bounds() starts at the lower left corner, hence the centre at 2.0 less half the height.
  EXPECT_NEAR(lift->GetComponent<BoxCollider2D>()->bounds().y, 2.0f - 0.25f, 1e-3f) << "the shape follows the transform";
  EXPECT_NEAR(Pos(crate).y, rest + 2.0f, 0.05f) << "the crate rode up on the lift";
  EXPECT_NEAR(Pos(lift).y, 2.0f, 1e-4f) << "the physics never moves a transform-driven collider itself";

  // A jump too long for one step is a teleport, and a dynamic body moved by its transform
  // simply is where it was put.
  lift->transform().setPosition({30, 0, 0});
  crate->transform().setPosition({-30, 5, 0});
  Steps(1);
  // The left edge: 30 less half the width of 4. One step is enough for the shape to arrive.
  EXPECT_NEAR(lift->GetComponent<BoxCollider2D>()->bounds().x, 28.0f, 1e-3f);
  EXPECT_NEAR(Pos(crate).x, -30.0f, 1e-3f);
  // The wider tolerance leaves room for one step of motion: even at the lift's speed of 2 that is
  // 0.04.
  EXPECT_NEAR(Pos(crate).y, 5.0f, 0.1f);
}

TEST_F(PhysicsBodies, ChildCollidersJoinTheNearestBodyAbove) {
  Box("Ground", {0, 0}, {20, 1}, "Ground");
  SceneObject* cart = World::Get().CreateObject("Cart");
  cart->transform().setPosition({0, 5, 0});
  // The cart has a body but no collider; all it can stand on is the wheel's circle, one unit below
  // it.
  cart->AddComponent<RigidBody2D>();
  SceneObject* wheel = World::Get().CreateObject("Wheel", &cart->transform());
  wheel->transform().setLocalPosition({0, -1, 0});
  wheel->AddComponent<CircleCollider2D>()->setRadius(0.5f);
  Steps(150);
  // Ground top 0.5, wheel radius 0.5, and the wheel hanging 1.0 below the cart: 2.0 in all.
  EXPECT_NEAR(Pos(cart).y, 0.5f + 0.5f + 1.0f, 0.03f) << "the cart rests on its child's wheel";
  EXPECT_EQ(wheel->GetComponent<CircleCollider2D>()->attachedRigidbody(), cart->GetComponent<RigidBody2D>());

  // A body switched off takes its shapes out of the simulation, and brings them back.
  auto* wheelCollider = wheel->GetComponent<CircleCollider2D>();
  cart->GetComponent<RigidBody2D>()->setEnabled(false);
  // Shapes are looked at after a step, both here and after switching the body on again.
  Steps(1);
  EXPECT_FALSE(wheelCollider->hasShapes());
  cart->GetComponent<RigidBody2D>()->setEnabled(true);
  Steps(1);
  EXPECT_EQ(wheelCollider->attachedRigidbody(), cart->GetComponent<RigidBody2D>());
  EXPECT_TRUE(wheelCollider->hasShapes());

  // Without any body the wheel stays where it is, as a static collider (also when the body
  // goes while switched off).
  cart->GetComponent<RigidBody2D>()->setEnabled(false);
  Steps(1);
  // The body is destroyed while it is off and its shapes are out of the simulation. The wheel has
  // to get its shapes back although no body is left to switch on.
  World::Get().Destroy(cart->GetComponent<RigidBody2D>());
  Steps(20);
  EXPECT_EQ(wheelCollider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(wheelCollider->hasShapes());
  // With no body left, nothing moves the cart, so it keeps the height it had come to rest at.
  EXPECT_NEAR(Pos(cart).y, 2.0f, 0.03f);
}

TEST_F(PhysicsBodies, DisabledCollidersAndObjectsHaveNoShapes) {
  SceneObject* ground = Box("Ground", {0, 0}, {20, 1}, "Ground");
  SceneObject* crate = Box("Crate", {0, 1}, {1, 1}, "Default", true);
  Steps(20);
  // Only the collider goes; the ground object stays active. The crate, at rest near 1, must notice
  // and fall.
  ground->GetComponent<BoxCollider2D>()->setEnabled(false);
  Steps(30);
  EXPECT_LT(Pos(crate).y, 0.0f) << "the floor is gone";
  ground->GetComponent<BoxCollider2D>()->setEnabled(true);
  crate->transform().setPosition({0, 3, 0});
  // Clears the speed gained while falling through, so the new drop starts from rest.
  crate->GetComponent<RigidBody2D>()->setVelocity({0, 0});
  Steps(100);
  EXPECT_NEAR(Pos(crate).y, 1.0f, 0.02f) << "and back again";

  // Switched off before the ground, so the crate cannot have begun to fall when its place is
  // noted.
  crate->SetActive(false);
  Vec2 frozen = Pos(crate);
  ground->SetActive(false);
  Steps(20);
  EXPECT_EQ(Pos(crate), frozen) << "an inactive object's body is not simulated";
  EXPECT_FALSE(ground->GetComponent<BoxCollider2D>()->hasShapes());
  // The ground is still inactive, so a crate that is simulated again has to fall.
  crate->SetActive(true);
  Steps(20);
  EXPECT_LT(Pos(crate).y, frozen.y);
}

TEST_F(PhysicsBodies, EdgeChainsHoldBodiesAndScaledObjectsScaleTheirShapes) {
  SceneObject* terrain = World::Get().CreateObject("Terrain");
  // Flat at y 0 from x -10 to 0, then rising to 2 at x 10. The ball is dropped at x -5, on the
  // flat part, so it does not roll.
  terrain->AddComponent<EdgeCollider2D>()->setPoints({{-10, 0}, {0, 0}, {10, 2}});
  SceneObject* ball = World::Get().CreateObject("Ball");
  ball->transform().setPosition({-5, 3, 0});
  ball->transform().setLocalScale({2, 2});
  ball->AddComponent<RigidBody2D>();
  ball->AddComponent<CircleCollider2D>()->setRadius(0.5f);
  Steps(60);
  // The scaled radius is 1, so the centre rests 1 above the chain.
  EXPECT_NEAR(Pos(ball).y, 1.0f, 0.03f) << "radius 0.5 scaled by 2 rests on the chain";
  Rect b = ball->GetComponent<CircleCollider2D>()->bounds();
  // The bounds use the scaled shape too: twice the radius of 1, where the unscaled circle would be
  // 1 wide.
  EXPECT_NEAR(b.w, 2.0f, 1e-3f);
}
