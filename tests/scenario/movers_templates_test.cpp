// The templates of the moving scenery as a map places them: each builds without errors and
// with its art; the water takes the map's rectangle for its area and its pictures, and its
// surface tiles wear the body's tint and sway; the vanishing block warns in its last second; a
// map object that leaves out what it must give is refused with the map, object and field named.
#include <gtest/gtest.h>

#include "engine/core/Layers.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"
#include "levels_fixture.hpp"
#include "movers_stage.hpp"
#include "objects/RiverObject.hpp"
#include "objects/WaterAreaObject.hpp"
#include "objects/items/CircleMoveObject.hpp"

using movers_test::MapObject;
using movers_test::Stage;

namespace {

// One object for each of the four templates under test, in one map, so a single Stage shows them
// built side by side. The raft gives both its ends and the log gives just its far end, so the log
// starts from where it is placed.
std::vector<MapObject> everything() {
  MapObject raft{"Raft", "Items/Platform", {14, 4}, {1.92f, 0.36f}};
  raft.Point("StartPos", {14, 4}).Point("EndPos", {18, 4});
  MapObject log{"Log", "Items/Mover", {12, 6}};
  log.Point("FinalPos", {20, 6}).Text("SpriteRenderer.sprite", "Art/Items/log");
  // The rectangle is given by its centre: (24, 3) with size (6, 2) covers x 21 to 27 and y 2 to 4,
  // so the pond rests on the floor's top and its surface lies at y = 4, the value checked further
  // down.
  MapObject pond{"Pond", "Items/Water", {24, 3}, {6, 2}};
  pond.Text("sizeField", "WaterAreaObject.Size");
  return {raft, log, pond, MapObject{"Shortcut", "Items/VanishBlock", {30, 3}, {0.96f, 0.48f}}};
}

// Looks in the world of the running Stage, so it must be called after Begin, and the pointer is
// good just as long as that world keeps the object.
eng::SceneObject* object(const std::string& name) { return eng::World::Get().Find(name); }

}  // namespace

TEST(MoverTemplates, EachBuildsWithItsArtAndTheWaterFitsTheMapsRectangle) {
  Stage s(everything());
  s.Begin();
  // Checked ahead of the objects, so a template that logged an error shows that message as well as
  // the null or missing picture it may lead to.
  for (const auto& line : s.Log().Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  for (const char* name : {"Raft", "Log", "Pond", "Shortcut"}) {
    eng::SceneObject* obj = object(name);
    ASSERT_NE(obj, nullptr) << name;
    std::vector<eng::SpriteRenderer*> sprites;
    obj->GetComponentsInChildren(sprites);
    EXPECT_FALSE(sprites.empty()) << name;
    // The search covers the children too, since a template may keep its picture on a child, as the
    // vanishing block does with "Look".
    for (eng::SpriteRenderer* sprite : sprites) EXPECT_FALSE(sprite->missing()) << name << ": " << sprite->sprite;
  }
  EXPECT_EQ(object("Log")->GetComponent<eng::SpriteRenderer>()->sprite, "Art/Items/log") << "the map chose its picture";

  std::vector<eng::BoxCollider2D*> raft;
  object("Raft")->GetComponents(raft);
  // The two boxes are told apart by their order alone: index 0 is the solid one, index 1 the
  // trigger. Swapping them in the template breaks the checks below, and a missing one must stop
  // the test before it is indexed.
  ASSERT_EQ(raft.size(), 2u);
  EXPECT_FALSE(raft[0]->isTrigger()) << "a plank to stand on";
  EXPECT_TRUE(raft[1]->isTrigger()) << "and the rider area over it";
  EXPECT_EQ(object("Raft")->layer(), eng::layers::NameToLayer("Collision"));

  eng::SceneObject* pond = object("Pond");
  EXPECT_EQ(pond->layer(), eng::layers::NameToLayer("Water"));
  auto* area = pond->GetComponent<eng::BoxCollider2D>();
  EXPECT_TRUE(area->isTrigger());
  EXPECT_EQ(area->size(), (eng::Vec2{6, 2}));
  // The centre at y = 3 plus half of the height 2 gives 4.
  EXPECT_NEAR(pond->GetComponent<WaterAreaObject>()->SurfaceTop(), 4, 1e-4f);
}

TEST(MoverTemplates, TheWaterSurfaceWearsTheBodysTintAndSways) {
  Stage s(everything());
  s.Begin();
  eng::SceneObject* pond = object("Pond");
  auto* river = pond->GetComponent<RiverObject>();
  std::vector<eng::SpriteRenderer*> sprites;
  pond->GetComponentsInChildren(sprites);
  // Without a minimum count the colour loop below would also pass for a body that has no tiles at
  // all.
  ASSERT_GT(sprites.size(), 5u) << "the body and a row of surface tiles";
  eng::Transform* tile = pond->transform().Find("Surface0");
  ASSERT_NE(tile, nullptr);
  float x0 = tile->localPosition().x;
  // 45 frames are 0.75 s, time for both the sway and the tint to change. The colours are compared
  // after it, so a tile that took the body's tint just once at start-up would be caught.
  s.Frames(45);
  EXPECT_NE(tile->localPosition().x, x0) << "the surface moves";
  for (eng::SpriteRenderer* sprite : sprites) EXPECT_EQ(sprite->color, river->spriteRenderer->color);
  EXPECT_LT(river->spriteRenderer->color.r, river->startColour().r) << "darkening already";
}

TEST(MoverTemplates, TheVanishingBlockFadesInItsLastSecond) {
  Stage s(everything());
  s.Begin();
  auto* look = object("Shortcut")->transform().Find("Look")->object().GetComponent<eng::SpriteRenderer>();
  EXPECT_FLOAT_EQ(look->color.a, 1);
  float start = eng::Time::time();
  // The clock is read after Begin, which has already spent some game time letting the cat land, so
  // the block's own count is a little ahead of the 4.2 s. The wait has to end inside the block's
  // last second but before 5 s, because "look" belongs to the block and goes with it.
  s.RunUntil([&] { return eng::Time::time() - start > 4.2f; }, 400);
  EXPECT_LT(look->color.a, 0.95f) << "fading before it goes";
  EXPECT_NE(object("Shortcut"), nullptr);
}

namespace {

struct Unwired {
  const char* what;
  MapObject object;
  const char* error;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside Unwired; failures
// then show the case's words instead of its raw bytes.
void PrintTo(const Unwired& c, std::ostream* os) { *os << c.what; }

Unwired waterWithoutEffector() {
  MapObject pond{"Pond", "Items/Water", {24, 3}, {6, 2}};
  // The same pond builds without errors in everything(); the reference set to 0, meaning none, is
  // what makes this one fail.
  pond.Text("sizeField", "WaterAreaObject.Size").Object("RiverObject.effector", 0);
  // The id is 100 because the object is the first in its map.
  return {"water without its effector", pond, "Pond (id 100): RiverObject.effector is required and not set"};
}

Unwired throwerWithoutProjectile() {
  MapObject dude{"Dude", "Enemies/Dude", {14, 2}};
  dude.Text("DudeObject.bullet", "");
  return {"a thrower without its projectile", dude, "Dude (id 100): DudeObject.bullet is required and not set"};
}

class MapRefuses : public ::testing::TestWithParam<Unwired> {};

}  // namespace

TEST_P(MapRefuses, AnObjectLeavingOutWhatItMustGiveAndGoesBackToTheMenu) {
  Stage s({GetParam().object});
  // Start and not Begin: Begin waits for the cat to stand on the floor, and a refused map never
  // gets that far.
  s.Start();
  ASSERT_TRUE(s.RunUntil([] { return eng::World::Get().activeSceneName() == "MenuScene"; }, 120)) << "back to the menu";
  // The file name and the object's message are looked for separately, so they may stand in one log
  // line or in two.
  EXPECT_TRUE(s.Log().Contains(eng::LogLevel::Error, std::string(Stage::kMap) + ".tmj"));
  EXPECT_TRUE(s.Log().Contains(eng::LogLevel::Error, GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(Movers, MapRefuses, ::testing::Values(waterWithoutEffector(), throwerWithoutProjectile()));
