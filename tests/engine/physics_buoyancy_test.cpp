// The buoyancy effector: light bodies float at the depth their density gives, a density
// changed at run time takes effect, and drag settles them.
#include "engine/physics/BuoyancyEffector2D.hpp"
#include "support/PhysicsScene.hpp"

using namespace eng;

using PhysicsBuoyancy = PhysicsScene;

namespace {

BuoyancyEffector2D* pool(float density, float drag = 2) {
  // Water from y = -10 up to the surface at y = 0.
  SceneObject* water = PhysicsScene::Box("Water", {0, -5}, {20, 10}, "Water", false, true);
  auto* e = water->AddComponent<BuoyancyEffector2D>();
  e->density = density;
  e->linearDrag = drag;
  return e;
}

}  // namespace

TEST_F(PhysicsBuoyancy, ALightBodyFloatsAtTheDepthOfItsDensity) {
  pool(2);
  SceneObject* cork = Box("Cork", {0, 2}, {1, 1}, "Default", true);  // mass 1 on area 1
  Steps(500);
  EXPECT_NEAR(Pos(cork).y, 0.0f, 0.05f) << "density 1 in water of density 2: half under the surface";
  EXPECT_NEAR(cork->GetComponent<RigidBody2D>()->velocity().y, 0.0f, 0.05f) << "and settled";

  SceneObject* stone = Box("Stone", {4, 2}, {1, 1}, "Default", true);
  stone->GetComponent<RigidBody2D>()->setMass(3);
  Steps(300);
  EXPECT_LT(Pos(stone).y, -9.0f) << "heavier than the water: it sinks to the bottom and beyond";
}

TEST_F(PhysicsBuoyancy, DensityChangedAtRunTimeLiftsOrDrops) {
  BuoyancyEffector2D* water = pool(4, 5);
  SceneObject* cat = Box("Cat", {0, 1}, {1, 1}, "Player", true);
  Steps(500);
  EXPECT_NEAR(Pos(cat).y, 0.25f, 0.05f) << "a quarter under";
  water->density = 0;
  Steps(50);
  EXPECT_LT(Pos(cat).y, -0.5f) << "no lift left: it sinks";
  water->density = 6;
  Steps(600);
  EXPECT_NEAR(Pos(cat).y, 0.5f - 1.0f / 6.0f, 0.05f) << "back up, a sixth under";
  water->setEnabled(false);
  Steps(100);
  EXPECT_LT(Pos(cat).y, -2.0f) << "a disabled effector lifts nothing";
}
