// Gears, pressure switches, fires and fire switches in the Workshop test ground: hits on entry
// and every Cd seconds, a fire switch that works once for its whole row, a gear that patrols
// its path and turns within 0.3 of each end, a stone left on a switch that keeps the gear
// stopped, a stopped gear that still hurts and pushes, and the objects of the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cat_sandbox.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/items/ButtonMacObject.hpp"
#include "objects/items/FireButtonObject.hpp"
#include "objects/items/FireObject.hpp"
#include "objects/items/GearMacObject.hpp"

namespace {

// No rise of its own and room for many hits, so the meter counts the mechanisms only.
struct Workshop : CatSandbox {
  Workshop() : CatSandbox(Ground{"Workshop", 1000, 0}, kLevel) {}

  template <class T>
  T* Item(const char* name) const {
    eng::SceneObject* obj = eng::World::Get().Find(std::string("Items/") + name);
    EXPECT_NE(obj, nullptr) << name;
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  float WheelX() const { return Item<GearMacObject>("Gear1")->Target->transform().position().x; }
  // Puts the cat at a marker without the settling time of PlaceAt: contacts start this frame.
  void Drop(const char* marker) { DropAt(Marker(marker)); }
  // A frog of the shipped template running on the floor between two x (one x: it sits there).
  static eng::SceneObject* Frog(float from, float to) {
    eng::Json desc = {{"template", "Enemies/Frog"}, {"set", {{"StartPos", {from, 2}}, {"EndPos", {to, 2}}, {"MoveSpeed", 2}}}};
    return eng::Instantiate(eng::Template("a test frog", desc));
  }
  // The cat out of the way, and a frog running over the named item between two offsets from its x.
  eng::SceneObject* FrogOver(const char* item, float from, float to) {
    DropAt(Marker("MarkFar"));
    float x = eng::World::Get().Find(std::string("Items/") + item)->transform().position().x;
    return Frog(x + from, x + to);
  }
  void DropAt(eng::Vec2 p) {
    Cat().transform().setPosition({p.x, p.y, 0});
    Cat().R2d()->setVelocity({0, 0});
    Frames(2);  // at least one physics step
  }
};

}  // namespace

TEST(Fire, HitsOnEntryThenEveryCdSecondsAndAgainOnReturn) {
  Workshop w;
  float before = w.Cat().CurValue;
  w.Drop("MarkInFire");
  EXPECT_FLOAT_EQ(w.Cat().CurValue - before, 30) << "+30 at once";
  w.Seconds(4);
  EXPECT_FLOAT_EQ(w.Cat().CurValue - before, 90) << "at entry, after about 1.5 s and after about 3 s";
  EXPECT_EQ(w.SoundCount("灼烧"), 3) << "each hit with its own sound";
  w.Drop("MarkPastFire");
  float outside = w.Cat().CurValue;
  w.Seconds(2);
  EXPECT_FLOAT_EQ(w.Cat().CurValue, outside) << "no hits outside";
  w.Drop("MarkInFire");
  EXPECT_FLOAT_EQ(w.Cat().CurValue - outside, 30) << "coming back hits at once";
}

TEST(FireSwitch, PutsOutItsWholeRowOnceAndForAll) {
  Workshop w;
  auto* fires = w.Item<FireButtonObject>("FireSwitch1");
  auto* fire1 = w.Item<FireObject>("Fire1");
  auto* fire2 = w.Item<FireObject>("Fire2");
  ASSERT_TRUE(fires && fire1 && fire2);
  EXPECT_TRUE(fire1->isBurning() && fire2->isBurning());
  EXPECT_TRUE(fire1->anim->GetBool("IsOn"));

  w.Drop("MarkFireSwitch");
  // The cat touched only the switch, yet both fires must be out by now: picture flag and damage
  // area change together, without waiting for the animation.
  for (FireObject* f : {fire1, fire2}) {
    EXPECT_FALSE(f->anim->GetBool("IsOn"));
    EXPECT_FALSE(f->dmgCollider->enabled()) << "its damage area is off";
  }
  EXPECT_FALSE(fires->isArmed());
  // One sound for the whole row, not one for each fire.
  EXPECT_EQ(w.SoundCount("熄灭"), 1);
  // The flag changes at once, but the animator needs some time to reach the Out state.
  w.Seconds(0.5f);
  EXPECT_TRUE(fire1->anim->IsInState("Out"));

  // The cat has to leave first: only then is the next drop a new touch of the switch.
  w.Drop("MarkFar");
  w.Drop("MarkFireSwitch");
  EXPECT_EQ(w.SoundCount("熄灭"), 1) << "a second touch does nothing";
  float before = w.Cat().CurValue;
  w.Drop("MarkInFire");
  w.Seconds(2);
  EXPECT_FLOAT_EQ(w.Cat().CurValue, before) << "an out fire does not hurt";
}

TEST(FireSwitch, AFirePutOutWithTheCatInsideStopsHurtingAtOnce) {
  Workshop w;
  w.Drop("MarkInFire");
  float afterEntry = w.Cat().CurValue;
  // Called directly, so the cat stays inside the fire instead of moving to the switch. The fire
  // has to forget the cat by itself; otherwise the 4 s below would bring two more hits, 60 in all.
  w.Item<FireButtonObject>("FireSwitch1")->ExcuteEffect(nullptr);
  EXPECT_FALSE(w.Item<FireObject>("Fire1")->hasPlayerInside());
  w.Seconds(4);
  EXPECT_FLOAT_EQ(w.Cat().CurValue, afterEntry);
}

TEST(Gear, PatrolsItsPathTurningWithinTheTurnDistanceOfEachEnd) {
  Workshop w;
  auto* gear = w.Item<GearMacObject>("Gear1");
  ASSERT_NE(gear, nullptr);
  float home = gear->object().transform().position().x;
  EXPECT_FLOAT_EQ(gear->startPos().x, home) << "ends are world positions after start-up";
  EXPECT_FLOAT_EQ(gear->endPos().x, home + 5);
  EXPECT_TRUE(gear->animator->IsInState("Move"));

  float lo = w.WheelX(), hi = lo;
  int turns = 0;
  // A turn is counted when the target changes, not by the wheel's position, since the wheel never
  // touches the far end.
  float lastTarget = gear->targetPos().x;
  w.Watch(60 * 12, [&] {
    lo = std::min(lo, w.WheelX());
    hi = std::max(hi, w.WheelX());
    if (gear->targetPos().x != lastTarget) ++turns, lastTarget = gear->targetPos().x;
  });
  // The wheel turns once it is within 0.3 of an end, so its furthest point lies between home + 4.7
  // and home + 5. At 2 units a second it moves about 0.03 a frame, far too little to jump over
  // that zone.
  EXPECT_GT(hi, home + 5 - 0.3f - 1e-3f);
  EXPECT_LT(hi, home + 5) << "no snapping onto the end";
  EXPECT_LT(lo, home + 0.3f + 1e-3f);
  EXPECT_GE(lo, home - 1e-3f);
  // A leg is at most 5 units, or 2.5 s, so at least four fit into 12 s; asking for three leaves
  // room.
  EXPECT_GE(turns, 3) << "5 units at 2 per second, back and forth over 12 s";
}

TEST(Gear, StoppedMidWayItResumesTowardsTheSameEnd) {
  Workshop w;
  auto* gear = w.Item<GearMacObject>("Gear1");
  // Kept from before the stop, to show that stopping and starting again does not reset or swap the
  // target.
  eng::Vec2 heading = gear->targetPos();
  gear->SetActiveMac(false);
  float x = w.WheelX();
  // A running gear would cover 2 units in this second.
  w.Seconds(1);
  EXPECT_FLOAT_EQ(w.WheelX(), x);
  EXPECT_TRUE(gear->animator->IsInState("Idle"));
  gear->SetActiveMac(true);
  // Short on purpose: 0.2 units of travel show the direction without bringing the wheel to its
  // turning point.
  w.Seconds(0.1f);
  EXPECT_EQ(gear->targetPos(), heading);
  EXPECT_LT(std::abs(w.WheelX() - heading.x), std::abs(x - heading.x)) << "moving on towards it";
}

TEST(GearSwitch, AStoneLeftOnItKeepsTheGearStoppedUntilTheLastThingLeaves) {
  Workshop w;
  auto* gear = w.Item<GearMacObject>("Gear1");
  auto* plate = w.Item<ButtonMacObject>("GearSwitch1");
  eng::SceneObject* stone = eng::World::Get().Find("Items/Stone1");
  ASSERT_TRUE(gear && plate && stone);
  eng::Vec2 above = w.Marker("MarkAboveSwitch");
  stone->transform().setPosition({above.x, above.y, 0});
  // Time for the stone to fall on to the switch and for the gear's animator to settle in Idle.
  w.Seconds(1.5f);
  EXPECT_FALSE(gear->isActive()) << "a stone stops the gear just as the cat does";
  EXPECT_TRUE(gear->animator->IsInState("Idle"));
  EXPECT_TRUE(plate->anim->GetBool("IsPressed"));

  // The cat steps on and off while the stone stays. A switch that reacted to any departure,
  // without regard to what still lies on it, would start the gear here.
  w.Drop("MarkGearSwitch");
  w.Seconds(0.3f);
  w.Drop("MarkFar");
  w.Seconds(0.5f);
  EXPECT_FALSE(gear->isActive()) << "the cat leaving does not restart it while the stone lies there";

  // The stone is destroyed where it lies, not moved away: the switch must count a vanished object
  // as one that left.
  eng::World::Get().Destroy(stone);
  w.Seconds(0.2f);
  EXPECT_TRUE(gear->isActive()) << "the last thing gone, the gear runs again";
  EXPECT_TRUE(gear->animator->IsInState("Move"));
}

TEST(Gear, AStoppedGearStillHurtsAndPushesTheCatAwayFromItsCentre) {
  Workshop w;
  auto* gear = w.Item<GearMacObject>("Gear1");
  // Stopped before the centre is read, so the wheel is still there when the cat is dropped on it.
  gear->SetActiveMac(false);
  w.Seconds(0.2f);
  float before = w.Cat().CurValue;
  eng::Vec3 centre = gear->Target->transform().position();
  // Onto the wheel from above and to its left: the push goes up and to the left. (Without
  // input the cat's movement takes its sideways speed away again: the rise shows the push.)
  w.DropAt({centre.x - 0.4f, centre.y + 0.2f});
  EXPECT_FLOAT_EQ(w.Cat().CurValue - before, 15);
  // Starts from the speed straight after the drop, as the push may already have happened in those
  // two frames; the next four catch a later one.
  float peak = w.Velocity().y;
  w.Watch(4, [&] { peak = std::max(peak, w.Velocity().y); });
  EXPECT_GT(peak, 1) << "450 for one physics step, less gravity";
  // The cat stays near the wheel for several frames, yet the contact counts as one hit with one
  // sound.
  EXPECT_EQ(w.SoundCount("齿轮"), 1);
}

TEST(StateDump, ListsTheObjectsTheMapNamesWithTheirChildrenAndDropsDestroyedOnes) {
  Workshop w;
  // The result points into the dump passed in, so it is valid only until that dump is assigned
  // again; wheel and out are both used before that happens.
  auto find = [&](const nlohmann::ordered_json& dump, const std::string& name) -> const nlohmann::ordered_json* {
    for (const auto& o : dump["objects"])
      if (o["name"] == name) return &o;
    return nullptr;
  };
  auto dump = w.App().StateDump();
  std::vector<std::string> names;
  for (const auto& o : dump["objects"]) names.push_back(o["name"]);
  // Position of a name in the dump's order; a name that is not listed gives names.size(), one past
  // the last index.
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("SpawnPoint"), at("Fire1")) << "map order";
  EXPECT_LT(at("Fire1"), at("Fire2"));
  EXPECT_EQ(at("Gear1/Wheel"), at("Gear1/Track") + 1) << "each object followed by its children";
  EXPECT_EQ(at("Gear1/Wheel/Teeth"), at("Gear1/Wheel") + 1);
  const auto* wheel = find(dump, "Gear1/Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_NEAR((*wheel)["x"].get<double>(), w.WheelX(), 1e-4) << "world positions";
  EXPECT_EQ((*wheel)["active"], true);
  const auto* out = find(dump, "Fire1/Out");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ((*out)["active"], false) << "the spent look waits";

  eng::World::Get().Destroy(eng::World::Get().Find("Items/Stone1"));
  // The dump is taken a frame after the destruction; the stone's child must be gone along with it.
  w.Frames(1);
  dump = w.App().StateDump();
  EXPECT_EQ(find(dump, "Stone1"), nullptr);
  EXPECT_EQ(find(dump, "Stone1/Rock"), nullptr);
}

TEST(Gear, RollingOverAStandingCatHurtsItOncePerTouchAndAgainOnTheWayBack) {
  Workshop w;
  auto* gear = w.Item<GearMacObject>("Gear1");
  ASSERT_NE(gear, nullptr);
  float start = gear->startPos().x;
  ASSERT_TRUE(w.RunUntil([&] { return gear->targetPos() == gear->endPos() && w.WheelX() < start + 0.6f; }, 60 * 6));
  // Standing in the wheel's way, halfway along its path.
  w.DropAt({start + 2.5f, 2});
  float before = w.Cat().CurValue;
  int hits = 0;
  float last = before;
  auto watch = [&](int frames) {
    w.Watch(frames, [&] {
      if (w.Cat().CurValue > last) ++hits;
      last = w.Cat().CurValue;
    });
  };
  watch(100);
  EXPECT_EQ(hits, 1) << "one touch, one hit";
  EXPECT_FLOAT_EQ(w.Cat().CurValue - before, 15);
  EXPECT_EQ(w.SoundCount("齿轮"), 1);
  watch(200);
  EXPECT_EQ(hits, 2) << "the wheel coming back is a new touch";
  EXPECT_EQ(w.SoundCount("齿轮"), 2);
}

TEST(GearSwitch, AFrogCrossingItStopsTheGearWhileOnItAndOneSittingOnItKeepsItStopped) {
  // A frog is a trigger on a kinematic body: the physics reports no contact with a switch.
  Workshop w;
  auto* gear = w.Item<GearMacObject>("Gear1");
  auto* plate = w.Item<ButtonMacObject>("GearSwitch1");
  ASSERT_TRUE(gear && plate);
  eng::SceneObject* frog = w.FrogOver("GearSwitch1", -3, 3);
  ASSERT_NE(frog, nullptr);
  float x = plate->transform().position().x;
  bool stopped = false, runsAgain = false;
  w.Watch(60 * 3, [&] {
    float fx = frog->transform().position().x;
    if (!gear->isActive()) stopped = true;
    if (stopped && gear->isActive() && fx > x + 1) runsAgain = true;
  });
  EXPECT_TRUE(stopped) << "the frog on the switch stops the gear";
  EXPECT_TRUE(runsAgain) << "and off it again, the gear runs";

  eng::World::Get().Destroy(frog);
  eng::SceneObject* sitter = w.FrogOver("GearSwitch1", 0, 0);
  ASSERT_NE(sitter, nullptr);
  w.Seconds(1);
  EXPECT_FALSE(gear->isActive()) << "a frog sitting on the switch keeps the gear stopped";
  EXPECT_TRUE(plate->anim->GetBool("IsPressed"));
  eng::World::Get().Destroy(sitter);
  w.Seconds(0.2f);
  EXPECT_TRUE(gear->isActive());
}

TEST(FireSwitch, AFrogRunningOverItPutsOutTheRow) {
  Workshop w;
  auto* fires = w.Item<FireButtonObject>("FireSwitch1");
  auto* fire1 = w.Item<FireObject>("Fire1");
  ASSERT_TRUE(fires && fire1);
  ASSERT_NE(w.FrogOver("FireSwitch1", 2, -2), nullptr);
  w.Seconds(2.5f);
  EXPECT_FALSE(fires->isArmed());
  EXPECT_FALSE(fire1->isBurning());
  EXPECT_EQ(w.SoundCount("熄灭"), 1);
}
