/*
 * Turns a handful of map objects into a complete playable level inside a private copy of the
 * game's assets. The constructor does all the writing (map, level table, player record, settings)
 * and must finish before Begin or Start, because the app reads those files once it runs. After
 * that, scenery is looked up by name in a fresh state dump, while the cat is reached directly
 * through LevelDataMgr and can be moved by hand.
 */
#include "movers_stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/RigidBody2D.hpp"
#include "input/InputMediator.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"

namespace movers_test {

namespace {

// Pixels per tile. With unitsPerTile set to 1 in the map, 64 pixels make one world unit.
constexpr int kWidth = 40, kHeight = 12, kTile = 64;

// Id and Name repeat Stage::kLevel and Stage::kMap. The map file is named after kMap, so changing
// one side alone would separate the level from its map.
const char* kLevels = R"([
  {"Id":7,"Name":"Movers","ShiYiValue":100,"Speed":0,"Dp":"移动","WinDp":"到了","FailDp":"没忍住",
   "NextId":-1,"MusicRes":"Level1Music","InitStatus":1}
])";

// World (x, y) to Tiled pixels (y down from the map's top).
double px(float x) { return x * kTile; }
// Flips the axis: the floor's top at y = 2 becomes (12 - 2) * 64 = 640 pixels, the upper edge of
// tile row 10.
double py(float y) { return (kHeight - y) * kTile; }

nlohmann::json groundLayer() {
  std::vector<int> data(kWidth * kHeight, 0);
  // Fills rows 10 and 11, the two lowest, from column 8 on. Columns 0 to 7 stay 0, which is an
  // empty cell in Tiled, so there is no floor left of x = 8.
  for (int row = kHeight - 2; row < kHeight; ++row)
    for (int col = 8; col < kWidth; ++col) data[row * kWidth + col] = row == kHeight - 2 ? 2 : 5;
  return {{"id", 1},         {"name", "Ground"},  {"type", "tilelayer"}, {"x", 0},          {"y", 0},
          {"width", kWidth}, {"height", kHeight}, {"opacity", 1},        {"visible", true}, {"data", data}};
}

}  // namespace

// Appends without looking for an earlier entry of the same name, so setting a property twice
// leaves both in the list. Returning the object lets calls be chained.
MapObject& MapObject::Float(const std::string& prop, float v) {
  properties.push_back({{"name", prop}, {"type", "float"}, {"value", v}});
  return *this;
}

MapObject& MapObject::Text(const std::string& prop, const std::string& v) {
  properties.push_back({{"name", prop}, {"type", "string"}, {"value", v}});
  return *this;
}

// Writes two float properties: StartPos with {14, 4} becomes StartPos[0] = 14 and StartPos[1] = 4.
// The values stay in world units; only an object's own place and size are turned into pixels.
MapObject& MapObject::Point(const std::string& field, eng::Vec2 v) { return Float(field + "[0]", v.x).Float(field + "[1]", v.y); }

MapObject& MapObject::Object(const std::string& prop, int id) {
  properties.push_back({{"name", prop}, {"type", "object"}, {"value", id}});
  return *this;
}

Stage::Stage(const std::vector<MapObject>& objects) {
  // The stage writes its map into this copy, so the source assets stay untouched. The copy also
  // supplies the scenes folder, which opening the map file for writing would not create.
  std::filesystem::copy(URGECAT_SOURCE_ASSETS, assets_ / "assets", std::filesystem::copy_options::recursive);
  // Objects with a class are collected for the Items layer, those without one for the Ground
  // object layer.
  nlohmann::json items = nlohmann::json::array(), solids = nlohmann::json::array();
  int id = 100;
  for (const MapObject& o : objects) {
    bool point = o.size.x == 0 && o.size.y == 0;
    // Tiled places a rectangle by its top left corner, while a MapObject gives the centre. A pond
    // at (24, 3) sized 6 x 2 gets x = (24 - 3) * 64 = 1344 and y = (12 - 4) * 64 = 512, and is 384
    // x 128 pixels.
    nlohmann::json j = {{"id", id++},
                        {"name", o.name},
                        {"type", o.cls},
                        {"rotation", 0},
                        {"visible", true},
                        {"x", px(o.at.x - o.size.x * 0.5f)},
                        {"y", py(o.at.y + o.size.y * 0.5f)},
                        {"width", o.size.x * kTile},
                        {"height", o.size.y * kTile},
                        {"properties", o.properties}};
    if (point) j["point"] = true;
    (o.cls.empty() ? solids : items).push_back(std::move(j));
  }
  nlohmann::json spawn = {{"id", 2},      {"name", "SpawnPoint"}, {"type", "Objects/SpawnPoint"},
                          {"x", px(10)},  {"y", py(2)},           {"width", 0},
                          {"height", 0},  {"rotation", 0},        {"visible", true},
                          {"point", true}};
  // The tileset path is relative to the map file, so it resolves inside the copied assets. The
  // extra braces around the entries of properties and tilesets make each an array holding one
  // object.
  nlohmann::json map = {
      {"type", "map"},
      {"orientation", "orthogonal"},
      {"renderorder", "right-down"},
      {"infinite", false},
      {"width", kWidth},
      {"height", kHeight},
      {"tilewidth", kTile},
      {"tileheight", kTile},
      {"nextlayerid", 5},
      {"nextobjectid", id},
      {"properties", {{{"name", "unitsPerTile"}, {"type", "float"}, {"value", 1}}}},
      {"tilesets", {{{"firstgid", 1}, {"source", "../resources/Tiles/terrain.tsj"}}}},
      {"layers",
       {groundLayer(),
        {{"id", 2}, {"name", "Level"}, {"type", "objectgroup"}, {"objects", {spawn}}, {"opacity", 1}, {"visible", true}},
        {{"id", 3}, {"name", "Items"}, {"type", "objectgroup"}, {"objects", items}, {"opacity", 1}, {"visible", true}},
        {{"id", 4}, {"name", "Ground"}, {"type", "objectgroup"}, {"objects", solids}, {"opacity", 1}, {"visible", true}}}}};
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything can load it.
  std::ofstream(MapFile()) << map.dump(1);
  Config().assetsDir = (assets_ / "assets").string();
  Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  Stored("SceneInfos.json", kLevels);
  Config().startLevel = kLevel;
}

std::string Stage::MapFile() const { return (assets_ / "assets" / "scenes" / (std::string(kMap) + ".tmj")).string(); }

void Stage::Begin() {
  Start();
  // A failed assertion leaves only Begin, not the calling test. The 30 frames after it give the
  // cat half a second to settle.
  ASSERT_TRUE(RunUntil([] { return LevelDataMgr::Instance()->Player() != nullptr; }, 60)) << "no cat in the map";
  Frames(30);
}

nlohmann::json Stage::Listed(const std::string& name) {
  // The dump is held in a local because the loop walks a part of it. Iterating over a temporary's
  // member would leave the loop with a dead reference.
  const nlohmann::ordered_json dump = App().StateDump();
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return nlohmann::json(o);
  return nullptr;
}

eng::Vec2 Stage::Where(const std::string& name) {
  nlohmann::json o = Listed(name);
  // Reports a missing object as a failure but lets the test go on with (0, 0). An ASSERT could not
  // be used here, as it needs a function returning void.
  EXPECT_FALSE(o.is_null()) << name << " is not listed in " << App().StateDump()["objects"].dump();
  return o.is_null() ? eng::Vec2{} : eng::Vec2{o["x"].get<float>(), o["y"].get<float>()};
}

// Dereferences the current player, so it may be called only once a cat exists, which Begin waits
// for.
PlayerObject& Stage::Cat() const { return *LevelDataMgr::Instance()->Player(); }

void Stage::Send(BaseCommand&& command) const { InputMediator::Instance()->DispatchCommand(command); }

eng::Vec2 Stage::CatAt() const { return Cat().transform().position().xy(); }

void Stage::PutCat(eng::Vec2 at) const {
  Cat().transform().setPosition({at.x, at.y, 0});
  // Without this the cat would keep the speed it had before the move, such as that of a fall.
  Cat().R2d()->setVelocity({0, 0});
}

}  // namespace movers_test
