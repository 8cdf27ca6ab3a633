/*
 * Builds a playable copy of the Sandbox map with a test's own enemies in it and offers ways to
 * place the cat and read the results. The constructor copies the assets into a temporary folder,
 * adds the enemy layer, writes the map as "Yard" and points the configuration there before it
 * starts the game. The helpers then work on the running game through the global world and
 * managers, so they need a started yard, and Cat() also needs the cat to exist.
 */
#include "enemy_yard.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "anim/CharacterStateMachine.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "framework/music/MusicMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/enemies/DudeBulletObject.hpp"

namespace {

constexpr float kPixelsPerUnit = 64;  // the Sandbox's tiles are 64 pixels and one unit
// In units; needed to turn the world's upward y into the map file's downward y.
constexpr float kMapHeight = 14;

// Both levels name the scene "Yard", the map file written by the constructor. Level 7 has a
// ShiYiValue of 1000, so a test can add up many hits, such as six frog touches of 30 for 180.
const char* kLevels = R"([
  {"Id":0,"Name":"Yard","ShiYiValue":100,"Speed":0,"Dp":"院子：教程","WinDp":"到了","FailDp":"没忍住",
   "NextId":7,"MusicRes":"Level0Music","InitStatus":1},
  {"Id":7,"Name":"Yard","ShiYiValue":1000,"Speed":0,"Dp":"院子","WinDp":"到了","FailDp":"没忍住",
   "NextId":-1,"MusicRes":"Level1Music","InitStatus":1}
])";

}  // namespace

// A point {24, 2.5} becomes x 24 * 64 = 1536 and y (14 - 2.5) * 64 = 736.
EnemyYard::Json EnemyYard::Enemy(int id, const std::string& name, const std::string& kind, eng::Vec2 at,
                                 const std::vector<std::pair<std::string, Json>>& properties) {
  Json o = {{"id", id},
            {"name", name},
            {"class", "Enemies/" + kind},
            {"x", at.x * kPixelsPerUnit},
            {"y", (kMapHeight - at.y) * kPixelsPerUnit},
            {"width", 0},
            {"height", 0},
            {"point", true}};
  Json props = Json::array();
  // Anything that is not a string is declared a float, even a whole number such as 11.
  for (const auto& [key, value] : properties)
    props.push_back({{"name", key}, {"type", value.is_string() ? "string" : "float"}, {"value", value}});
  if (!props.empty()) o["properties"] = props;
  return o;
}

EnemyYard::EnemyYard(const Enemies& enemies, int levelId, bool ready) {
  std::filesystem::copy(URGECAT_SOURCE_ASSETS, assets_ / "assets", std::filesystem::copy_options::recursive);
  Json map = Json::parse(std::ifstream(assets_ / "assets/scenes/Sandbox.tmj"));
  // Keeps the map's next free id above every enemy's: with ids 41 and 42 it becomes at least 43.
  int next = map.value("nextobjectid", 1);
  for (const Json& e : enemies) next = std::max(next, e["id"].get<int>() + 1);
  map["nextobjectid"] = next;
  map["layers"].push_back({{"id", 90},
                           {"name", "Enemies"},
                           {"type", "objectgroup"},
                           {"visible", true},
                           {"opacity", 1},
                           {"x", 0},
                           {"y", 0},
                           {"objects", enemies}});
  assets_.Write("assets/scenes/Yard.tmj", map.dump(1));
  Config().assetsDir = (assets_ / "assets").string();
  Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  Stored("SceneInfos.json", kLevels);
  Config().startLevel = levelId;
  Start();
  // A test that expects the map to be refused passes false, as no cat would appear to wait for.
  if (!ready) return;
  bool cat = RunUntil([] { return LevelDataMgr::Instance()->Player() != nullptr; }, 30);
  EXPECT_TRUE(cat) << "no cat in the yard";
  if (!cat) return;
  // The state machine may not exist in the first frames, so it is tested before its data is read.
  // The wait ends after 60 frames at the latest.
  RunUntil([this] { return Cat().StateMachine && Cat().StateMachine->MoveData.IsGrounded; }, 60);
}

PlayerObject& EnemyYard::Cat() const { return *LevelDataMgr::Instance()->Player(); }

// Clearing the velocity keeps the speed of an earlier fall or throw out of the next measurement.
void EnemyYard::PlaceCat(eng::Vec2 at) const {
  Cat().transform().setPosition({at.x, at.y, 0});
  Cat().R2d()->setVelocity({0, 0});
}

// rfind starting at position 0 can match only at the beginning, so "呱呱_" counts "呱呱_1" and "呱呱_2"
// alike.
long EnemyYard::SoundCount(const std::string& prefix) const {
  long n = 0;
  for (const std::string& s : MusicMgr::Instance()->SoundsRequested()) n += s.rfind(prefix, 0) == 0;
  return n;
}

size_t EnemyYard::Projectiles() {
  std::vector<DudeBulletObject*> all;
  for (eng::SceneObject* root : eng::World::Get().roots()) root->GetComponentsInChildren(all);
  return all.size();
}

// Takes the first object of that name from a fresh dump, passing it through text to get this
// class's Json type. An unknown name records a failure and yields an empty object, without ending
// the test.
EnemyYard::Json EnemyYard::Listed(const std::string& name) {
  auto dump = App().StateDump();
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return Json::parse(o.dump());
  ADD_FAILURE() << name << " is not among the dump's objects";
  return Json::object();
}
