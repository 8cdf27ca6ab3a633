// Ray casts, overlaps and point picks with layer masks; collider outlines for debug drawing.
#include <algorithm>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/ColliderOutlines.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "support/PhysicsScene.hpp"

using namespace eng;

using PhysicsQueries = PhysicsScene;

// Builds small scenes of boxes, circles, edges and polygons at known coordinates and compares what
// the Physics2D queries return with distances and overlaps worked out by hand. Two things decide
// what a query sees: the layers, through a mask or the table of colliding layers, and the trigger
// mode, which can defer to the project's settings. Where a test moves an object or changes its
// layer or size, it runs a step before querying again, while newly made colliders are queried at
// once.
TEST_F(PhysicsQueries, RaysHitTheFirstColliderOnMaskedLayersAndPassTriggers) {
  Box("Floor", {0, 0}, {10, 1}, "Ground");             // top at 0.5
  Box("Shelf", {0, 3}, {2, 0.5f}, "Obstacle");         // spans 2.75 .. 3.25
  Box("Mist", {0, 5}, {2, 1}, "Ground", false, true);  // a trigger
  Box("Cat", {0, 8}, {1, 1}, "Player", true);
  unsigned ground = layers::Mask({"Ground"});
  unsigned standable = layers::Mask({"Ground", "Obstacle", "Collision", "Water"});
  struct Case {
    Vec2 from;
    float length;
    unsigned mask;
    QueryTriggers triggers;
    const char* hit;  // nullptr: nothing
    // Measured from the origin to the top face: from y = 10 the Shelf's top at 3.25 is 6.75 away,
    // the Mist's at 5.5 is 4.5 away and the Cat's at 8.5 is 1.5 away. The ray of length 5 ends at
    // y = 5, well above the Floor, and the one at x = 6 passes beside everything.
    float distance;
  } cases[] = {
      {{0, 10}, 20, ground, QueryTriggers::ProjectDefault, "Floor", 9.5f},
      {{0, 10}, 20, standable, QueryTriggers::ProjectDefault, "Shelf", 6.75f},
      {{0, 10}, 20, standable, QueryTriggers::Collide, "Mist", 4.5f},
      {{0, 10}, 20, Physics2D::kAllLayers, QueryTriggers::Ignore, "Cat", 1.5f},
      {{0, 10}, 5, ground, QueryTriggers::ProjectDefault, nullptr, 0},
      {{0, 0.3f}, 1, ground, QueryTriggers::ProjectDefault, "Floor", 0},  // starts inside
      {{6, 10}, 20, standable, QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    // The direction is deliberately not of unit length: distances must still come out in world
    // units, so the Floor is 9.5 away, not 4.75.
    RaycastHit2D hit = Physics2D::Raycast(c.from, {0, -2}, c.length, c.mask, c.triggers);
    if (!c.hit) {
      // The message reads the hit object's name, which is fine because it is evaluated only when
      // the expectation fails, that is, when there is a hit.
      EXPECT_FALSE(hit) << "from " << c.from.x << "," << c.from.y << " hit " << hit.object()->name();
      continue;
    }
    ASSERT_TRUE(hit) << c.hit;
    EXPECT_EQ(hit.object()->name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.hit;
    EXPECT_NEAR(hit.point.y, c.from.y - c.distance, 0.02f) << c.hit;
    // This holds for the ray that starts inside the Floor too: it crosses no surface, yet reports
    // a normal pointing back against the ray, at distance 0.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << c.hit;
  }
  // At y = 3 the ray runs through the middle of the Shelf, which spans x from -1 to 1, so it meets
  // the left face and the normal points left.
  RaycastHit2D side = Physics2D::Raycast({-5, 3}, {1, 0}, 10, layers::Mask({"Obstacle"}));
  ASSERT_TRUE(side);
  EXPECT_NEAR(side.point.x, -1.0f, 0.02f);
  EXPECT_NEAR(side.normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, 0}, 20, ground)) << "no direction, no ray";

  PhysicsSettings counting;
  // ProjectDefault follows this setting. The next call passes no trigger mode, and the same ray
  // that stopped at the Shelf above now stops at the Mist.
  counting.queriesHitTriggers = true;
  PhysicsWorld::Get().Configure(counting);
  EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}, 20, standable).object()->name(), "Mist")
      << "the project may let queries see triggers";
}

// Uses the single Raycast as the reference for the batched Raycasts. Points, normals and distances
// are compared exactly, without a tolerance, so the batch has to arrive at the same floats and not
// merely close ones.
TEST_F(PhysicsQueries, ARowOfRaysFindsWhatEachRayWouldAlone) {
  // Floors at several heights, a step of an edge chain, a trigger, a body on another layer,
  // and a box one origin starts in.
  Box("Floor", {0, 0}, {10, 1}, "Ground");
  Box("Shelf", {2, 3}, {2, 0.5f}, "Obstacle");
  Box("Mist", {-2, 2}, {2, 1}, "Ground", false, true);
  Box("Cat", {4, 2}, {1, 1}, "Player", true);
  Box("Crate", {-4, 4.5f}, {1, 1}, "Obstacle");
  auto* step = World::Get().CreateObject("Step");
  step->setLayer(layers::NameToLayer("Ground"));
  step->AddComponent<EdgeCollider2D>()->setPoints({{-1, 1.5f}, {0, 1.5f}, {0, 2.5f}, {1, 2.5f}});
  unsigned standable = layers::Mask({"Ground", "Obstacle", "Collision", "Water"});
  std::vector<Vec2> origins;
  // The row begins and ends beyond the Floor, which spans x from -5 to 5, so some straight rays
  // can miss. Its height of 4.7 lies within the Crate's 4 to 5, so origins such as x = -3.9 also
  // start inside a box.
  for (float x = -5.3f; x <= 5.3f; x += 0.35f) origins.push_back({x, 4.7f});
  origins.push_back({-4, 4.5f});  // inside the crate
  struct Case {
    const char* name;
    Vec2 direction;
    // From y = 4.7 a downward ray of 6 reaches past the Floor's top at 0.5, while one of 3 ends at
    // 1.7 and can only meet the higher shapes.
    float distance;
    unsigned mask;
    QueryTriggers triggers;
  } cases[] = {{"down, standable", {0, -1}, 6, standable, QueryTriggers::ProjectDefault},
               {"down, every layer and triggers", {0, -3}, 6, Physics2D::kAllLayers, QueryTriggers::Collide},
               {"down, too short for the floor", {0, -1}, 3, standable, QueryTriggers::ProjectDefault},
               {"slanting", {1, -1}, 8, standable, QueryTriggers::ProjectDefault}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Raycasts gets a bare pointer and a count, so the results must already have one element per
    // origin.
    std::vector<RaycastHit2D> hits(origins.size());
    Physics2D::Raycasts(origins.data(), hits.data(), static_cast<int>(origins.size()), c.direction, c.distance, c.mask,
                        c.triggers);
    int found = 0;
    for (size_t i = 0; i < origins.size(); ++i) {
      RaycastHit2D alone = Physics2D::Raycast(origins[i], c.direction, c.distance, c.mask, c.triggers);
      // Also covers misses, where both colliders must be null; the geometry below is compared only
      // for real hits.
      ASSERT_EQ(hits[i].collider, alone.collider) << i;
      if (!alone) continue;
      ++found;
      EXPECT_EQ(hits[i].point.x, alone.point.x) << i;
      EXPECT_EQ(hits[i].point.y, alone.point.y) << i;
      EXPECT_EQ(hits[i].normal.x, alone.normal.x) << i;
      EXPECT_EQ(hits[i].normal.y, alone.normal.y) << i;
      EXPECT_EQ(hits[i].distance, alone.distance) << i;
    }
    // Without this the test would pass if both forms missed everything.
    EXPECT_GT(found, 3);
  }
}

TEST_F(PhysicsQueries, AColliderOverlapsAnyOtherWhoseShapesTouchItsOnLayersThatCollide) {
  // A static trigger plate, a trigger on a kinematic body over it (two bodies that never make a
  // contact), a solid box half on it, one just clear of it, and one on a layer it ignores.
  SceneObject* plate = Box("Plate", {0, 0}, {2, 1}, "Item", false, true);
  SceneObject* rider = Box("Rider", {0.5f, 0.6f}, {0.6f, 0.6f}, "Item", true, true);
  rider->GetComponent<RigidBody2D>()->setBodyType(BodyType::Kinematic);
  Box("Half", {-1.2f, 0}, {1, 1}, "Obstacle");
  Box("Clear", {2.6f, 0}, {1, 1}, "Obstacle");
  Box("Ignored", {0, 0}, {0.5f, 0.5f}, "UI");
  // OverlapCollider takes no mask here; the table of colliding layers decides. The Ignored box
  // lies wholly inside the plate, so only this setting keeps it out of the results.
  PhysicsWorld::Get().SetLayersCollide(layers::NameToLayer("Item"), layers::NameToLayer("UI"), false);
  Steps(1);
  const Collider2D& area = *plate->GetComponent<BoxCollider2D>();
  std::vector<Collider2D*> found;
  // Sorted, so the checks do not depend on the order in which colliders are found.
  auto names = [&] {
    std::vector<std::string> n;
    for (Collider2D* c : found) n.push_back(c->object().name());
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(Physics2D::OverlapCollider(area, found), 1);
  EXPECT_EQ(names(), std::vector<std::string>({"Half"})) << "triggers left out by default; never itself";
  // The list is refilled rather than added to: Half, already there from the first call, appears
  // once.
  EXPECT_EQ(Physics2D::OverlapCollider(area, found, QueryTriggers::Collide), 2);
  EXPECT_EQ(names(), std::vector<std::string>({"Half", "Rider"}));
  // The rider is 0.6 high, so at y = 1.5 its lower edge is at 1.2, clear of the plate's top at
  // 0.5.
  rider->transform().setPosition({0.5f, 1.5f, 0});
  Steps(1);
  Physics2D::OverlapCollider(area, found, QueryTriggers::Collide);
  EXPECT_EQ(names(), std::vector<std::string>({"Half"})) << "lifted off it";
}

TEST_F(PhysicsQueries, OverlapsFindCollidersInCirclesAndUnderPoints) {
  Box("Left", {-2, 0}, {1, 1}, "Ground");
  Box("Right", {2, 0}, {1, 1}, "Obstacle");
  SceneObject* cat = Box("Cat", {0, 3}, {1, 1}, "Player", true);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 3.5f}, 0.1f, layers::Mask({"Player"})), cat->GetComponent<BoxCollider2D>())
      << "colliders made this frame are already there";
  // The inner faces of Left and Right are 1.5 from the origin, so a radius of 1.4 touches neither
  // and 1.6 touches both.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.4f, Physics2D::kAllLayers), nullptr) << "a gap between them";
  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.6f, found), 2);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.6f, found, layers::Mask({"Obstacle"})), 1);
  EXPECT_EQ(found.at(0)->object().name(), "Right");
  EXPECT_EQ(Physics2D::OverlapPoint({-2.4f, 0.4f})->object().name(), "Left");
  EXPECT_EQ(Physics2D::OverlapPoint({-2.4f, 0.4f}, layers::Mask({"Obstacle"})), nullptr);

  // Picking: the tap target is a trigger, and the nearest of stacked colliders wins.
  SceneObject* tap = Box("TapArea", {0, 3}, {2, 2}, "Default", false, true);
  tap->transform().SetParent(&cat->transform());
  // Keeps the tap area centred on the cat but one unit lower in z, which counts as nearer when
  // picking.
  tap->transform().setLocalPosition({0, 0, -1});
  // The point x = 0.8 is inside the tap area, which reaches to 1, but outside the cat, which
  // reaches to 0.5; x = 0.2 is inside both.
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 3}), nullptr) << "plain queries leave triggers out";
  EXPECT_EQ(&Physics2D::ColliderAtPoint({0.8f, 3})->object(), tap);
  EXPECT_EQ(&Physics2D::ColliderAtPoint({0.2f, 3})->object(), tap) << "in front of the cat's own box";
  tap->setLayer(layers::NameToLayer("IgnoreRaycast"));
  Steps(1);
  EXPECT_EQ(&Physics2D::ColliderAtPoint({0.2f, 3})->object(), cat) << "IgnoreRaycast is not among the default layers";
}

TEST_F(PhysicsQueries, ConcavePolygonsAreSolidOnlyWhereTheyAre) {
  SceneObject* cup = World::Get().CreateObject("Cup");
  // A U shape, 3 wide and 2 high, with a notch 1 wide down to y = 1.
  cup->AddComponent<PolygonCollider2D>()->setPoints({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_NE(Physics2D::OverlapPoint({0.5f, 1.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({1.5f, 0.5f}), nullptr);
  // This point is within both the bounding box and the convex hull of the cup, so a test against
  // either would wrongly find it.
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr) << "inside the notch";
  RaycastHit2D hit = Physics2D::Raycast({1.5f, 5}, {0, -1}, 10, Physics2D::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f) << "the ray falls into the notch";
}

TEST_F(PhysicsQueries, OutlinesListEveryShapeInWorldUnits) {
  SceneObject* crate = Box("Crate", {5, 5}, {2, 1});
  crate->transform().setRotation(90);
  SceneObject* wheel = World::Get().CreateObject("Wheel");
  wheel->AddComponent<CircleCollider2D>()->setRadius(1);
  SceneObject* hill = World::Get().CreateObject("Hill");
  hill->AddComponent<EdgeCollider2D>()->setPoints({{0, 0}, {1, 1}, {2, 0}});
  int boxes = 0, circles = 0, chains = 0;
  // An ASSERT inside the callback leaves only that call, not the whole test; the counters checked
  // afterwards show that each shape was really visited.
  ForEachColliderOutline([&](const ColliderOutline& o) {
    if (o.collider == crate->GetComponent<BoxCollider2D>()) {
      ++boxes;
      ASSERT_EQ(o.count, 4);
      EXPECT_TRUE(o.closed);
      // Taking the extremes avoids relying on which corner comes first after the rotation.
      float minX = 1e9f, maxX = -1e9f;
      for (int i = 0; i < o.count; ++i) minX = std::min(minX, o.points[i].x), maxX = std::max(maxX, o.points[i].x);
      EXPECT_NEAR(maxX - minX, 1.0f, 1e-4f) << "rotated a quarter turn: 1 wide";
      EXPECT_NEAR(minX, 4.5f, 1e-4f);
    } else if (o.collider == wheel->GetComponent<CircleCollider2D>()) {
      ++circles;
      EXPECT_EQ(o.count, 16);
      EXPECT_NEAR(o.points[0].x, 1.0f, 1e-4f);
    } else {
      // Whatever is neither crate nor wheel must be the hill, whose open chain keeps its three
      // points.
      ++chains;
      EXPECT_FALSE(o.closed);
      EXPECT_EQ(o.count, 3);
    }
  });
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(circles, 1);
  EXPECT_GE(chains, 1);
}

TEST_F(PhysicsQueries, ShapesTooSmallToSimulateAreRefusedWithAWarning) {
  log::Capture capture;
  SceneObject* flat = Box("Flat", {0, 0}, {2, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // The component stays on the object without shapes, so a later valid size can give it some.
  EXPECT_FALSE(flat->GetComponent<BoxCollider2D>()->hasShapes());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Flat: BoxCollider2D has no usable shape"));
  flat->GetComponent<BoxCollider2D>()->setSize({2, 1});
  Steps(1);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr) << "fixed by a new size";
}
