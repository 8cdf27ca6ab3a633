// The level maps as files: readable Tiled maps with a spawn, a goal on the ground to its
// right, a quick camera flight that ends at the spawn, a solid back wall, hints with text
// spaced so each is read before the next, and a tutorial whose hints teach every control; the
// level table names them and ends with the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "support/ShippedLevels.hpp"

namespace {

using Json = nlohmann::json;
const std::filesystem::path kAssets = URGECAT_SOURCE_ASSETS;
constexpr float kSecondsPerCharacter = 0.15f;  // a hint's reveal
constexpr float kWalkSpeed = 3;                // units a second
// The flight lands before the 2.6 s title card is gone, and is no long wait after a restart.
constexpr float kFlightSeconds = 2;

// Mean of the red, green and blue of a Tiled colour "#aarrggbb" (or "#rrggbb"), 0 to 1.
float Brightness(const std::string& color) {
  std::string rgb = color.substr(color.size() - 6);
  float sum = 0;
  for (int i = 0; i < 3; ++i) sum += static_cast<float>(std::stoi(rgb.substr(2 * i, 2), nullptr, 16)) / 255;
  return sum / 3;
}

// Characters of a UTF-8 text (the hints are all in the basic plane, one UTF-16 unit each).
int Characters(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

Json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  EXPECT_TRUE(in) << p;
  return Json::parse(in, nullptr, false);
}

struct Map {
  Json json;
  float unitsPerPixel = 0;
  int width = 0, height = 0;
  std::vector<Json> objects;  // of every object layer

  explicit Map(const std::string& name) : json(readJson(kAssets / "scenes" / (name + ".tmj"))) {
    width = json.value("width", 0);
    height = json.value("height", 0);
    float upt = 1;
    for (const Json& p : json.value("properties", Json::array()))
      if (p["name"] == "unitsPerTile") upt = p["value"].get<float>();
    unitsPerPixel = upt / json.value("tilewidth", 1);
    for (const Json& l : json["layers"])
      if (l["type"] == "objectgroup")
        for (const Json& o : l["objects"]) objects.push_back(o);
  }
  std::vector<Json> OfClass(const std::string& cls) const {
    std::vector<Json> out;
    for (const Json& o : objects)
      if (o.value("type", std::string()) == cls || o.value("class", std::string()) == cls) out.push_back(o);
    return out;
  }
  const Json* Layer(const std::string& name) const {
    for (const Json& l : json["layers"])
      if (l["name"] == name) return &l;
    return nullptr;
  }
  // Whether a solid tile (ground, brick or plank) is at the map pixel.
  bool SolidAt(float px, float py) const {
    int col = static_cast<int>(px) / json.value("tilewidth", 1), row = static_cast<int>(py) / json.value("tileheight", 1);
    for (const char* name : {"Ground", "Obstacle", "Collision"})
      if (const Json* l = Layer(name); l && (*l)["data"][row * width + col].get<int>() != 0) return true;
    return false;
  }
  static std::string Prop(const Json& o, const std::string& name) {
    for (const Json& p : o.value("properties", Json::array()))
      if (p["name"] == name) return p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
    return {};
  }
};

}  // namespace

TEST(LevelMaps, EachIsAReadableMapWithSpawnGoalCameraFlightAndHints) {
  for (const std::string& name : shipped_levels::Scenes()) {
    SCOPED_TRACE(name);
    Map map(name);
    ASSERT_TRUE(map.json.is_object());
    EXPECT_EQ(map.json["orientation"], "orthogonal");
    EXPECT_EQ(map.json["infinite"], false);
    for (const Json& ts : map.json["tilesets"])
      EXPECT_TRUE(std::filesystem::exists(kAssets / "scenes" / ts["source"].get<std::string>()));
    for (const char* layer : {"Ground", "Obstacle", "Collision", "Back"}) {
      const Json* l = map.Layer(layer);
      ASSERT_NE(l, nullptr) << layer;
      EXPECT_EQ((*l)["data"].size(), static_cast<size_t>(map.width * map.height)) << layer << ": CSV cells";
    }

    // The back wall is drawn solid and darker than what the cat stands on: background, never a
    // floor seen through.
    const Json* back = map.Layer("Back");
    EXPECT_EQ(back->value("opacity", 1.0), 1.0);
    EXPECT_LT(Brightness(back->value("tintcolor", "#ffffffff")),
              0.8f * Brightness(map.Layer("Ground")->value("tintcolor", "#ffffffff")));

    auto spawns = map.OfClass("Objects/SpawnPoint");
    auto goals = map.OfClass("Items/EndToilet");
    auto paths = map.OfClass("Objects/CameraPath");
    auto cameras = map.OfClass("Objects/LevelCamera");
    ASSERT_EQ(spawns.size(), 1u);
    ASSERT_EQ(goals.size(), 1u);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(cameras.size(), 1u);
    const Json& spawn = spawns[0];
    const Json& goal = goals[0];
    float sx = spawn["x"], sy = spawn["y"];
    float gx = goal["x"].get<float>() + goal["width"].get<float>() / 2, gy = goal["y"].get<float>() + goal["height"].get<float>();
    EXPECT_TRUE(map.SolidAt(sx, sy + 40)) << "the spawn stands on the ground";
    EXPECT_TRUE(map.SolidAt(gx, gy + 8)) << "the goal stands on the ground";
    EXPECT_GT((gx - sx) * map.unitsPerPixel, 40) << "a level to walk, left to right";

    const Json& path = paths[0];
    ASSERT_TRUE(path.contains("polyline"));
    EXPECT_GE(path["polyline"].size(), 2u);
    EXPECT_EQ(Map::Prop(path, "pointsField"), "TargetPosList");
    EXPECT_EQ(Map::Prop(path, "pointsSpace"), "world");
    const Json& last = path["polyline"].back();
    EXPECT_NEAR((path["x"].get<float>() + last["x"].get<float>() - sx) * map.unitsPerPixel, 0, 2) << "the flight ends at the cat";
    std::string follows = Map::Prop(cameras[0], "CameraFollow.Camerafollow");
    EXPECT_EQ(follows, path["id"].dump()) << "the camera hands over when this path is flown";

    for (const Json& tip : map.OfClass("Items/Tip")) EXPECT_FALSE(Map::Prop(tip, "content").empty());
    // Walking past the hints, each is read in full and stays a moment before the next begins.
    auto tips = map.OfClass("Items/Tip");
    std::sort(tips.begin(), tips.end(), [](const Json& a, const Json& b) { return a["x"].get<float>() < b["x"].get<float>(); });
    for (size_t i = 1; i < tips.size(); ++i) {
      const float seconds = static_cast<float>(Characters(Map::Prop(tips[i - 1], "content"))) * kSecondsPerCharacter + 0.5f;
      EXPECT_GE((tips[i]["x"].get<float>() - tips[i - 1]["x"].get<float>()) * map.unitsPerPixel, seconds * kWalkSpeed)
          << Map::Prop(tips[i - 1], "content") << " is cut short by " << Map::Prop(tips[i], "content");
    }
    // The flight is over quickly.
    float length = 0;
    for (size_t i = 1; i < path["polyline"].size(); ++i)
      length += std::fabs(path["polyline"][i]["x"].get<float>() - path["polyline"][i - 1]["x"].get<float>()) * map.unitsPerPixel;
    EXPECT_LE(length / std::stof(Map::Prop(path, "MoveSpeed")), kFlightSeconds);
    size_t backdrops = 0;
    for (const auto& set : std::filesystem::directory_iterator(kAssets / "resources" / "Backgrounds"))
      backdrops += map.OfClass("Backgrounds/" + set.path().stem().string()).size();
    EXPECT_EQ(backdrops, 1u) << "one backdrop of the game's sets";
  }
}

TEST(LevelMaps, TheTutorialsHintsTeachEveryControlNextToSpringsAndTraps) {
  Map map("Level0");
  std::string all;
  for (const Json& tip : map.OfClass("Items/Tip")) all += Map::Prop(tip, "content") + "\n";
  for (const char* topic : {"右箭头", "左箭头", "跳跃键", "星星键", "快一倍", "柿子键", "弹簧", "尖刺"})
    EXPECT_NE(all.find(topic), std::string::npos) << topic;
  EXPECT_FALSE(map.OfClass("Items/Spring").empty());
  EXPECT_FALSE(map.OfClass("Items/Trap").empty());
}

TEST(LevelMaps, TheLevelTableNamesEachMapWithItsMusicAndChainsToTheLast) {
  Json table = readJson(kAssets / "data" / "SceneInfos.json");
  ASSERT_GE(table.size(), 3u);
  EXPECT_EQ(table[0]["Id"], 0) << "the tutorial first";
  for (size_t i = 0; i < table.size(); ++i) {
    const Json& info = table[i];
    const int id = info["Id"];
    SCOPED_TRACE(id);
    if (i > 0) {
      EXPECT_GT(id, table[i - 1]["Id"].get<int>()) << "in id order";
    }
    std::string name = info["Name"];
    EXPECT_EQ(name, "Level" + std::to_string(id));
    EXPECT_TRUE(std::filesystem::exists(kAssets / "scenes" / (name + ".tmj")));
    EXPECT_TRUE(std::filesystem::exists(kAssets / "sound_src" / (info["MusicRes"].get<std::string>() + ".json")))
        << info["MusicRes"] << " is a track the game has";
    if (i + 1 < table.size()) EXPECT_EQ(info["NextId"], table[i + 1]["Id"]) << "on to the next level of the table";
    else EXPECT_EQ(info["NextId"], -1) << "the last level leads to the closing story";
    EXPECT_EQ(info["InitStatus"], i == 0 ? 1 : 0);
    for (const char* text : {"Dp", "WinDp", "FailDp"}) EXPECT_FALSE(info[text].get<std::string>().empty()) << text;
    EXPECT_GT(info["ShiYiValue"].get<float>(), 0);
    EXPECT_GT(info["Speed"].get<float>(), 0);
  }
  int lastNext = table.back()["NextId"];
  for (const Json& info : table) EXPECT_NE(info["Id"].get<int>(), lastNext) << "the last leads to the closing story";
}

TEST(LevelMaps, PlatformsDockAgainstTheirCliffsAndWaterFillsItsRectangle) {
  for (const char* name : {"Level5", "Level6"}) {
    SCOPED_TRACE(name);
    Map map(name);
    for (const Json& p : map.OfClass("Items/Platform")) {
      float y = std::stof(Map::Prop(p, "StartPos[1]"));
      EXPECT_EQ(Map::Prop(p, "StartPos[1]"), Map::Prop(p, "EndPos[1]")) << "level rafts";
      float ends[] = {std::stof(Map::Prop(p, "StartPos[0]")), std::stof(Map::Prop(p, "EndPos[0]"))};
      for (int side = 0; side < 2; ++side) {
        // The plank's outer end reaches the cliff at its floor's height.
        float tip = ends[side] + (side == 0 ? -0.93f : 0.93f);
        float px = (tip + (side == 0 ? -0.1f : 0.1f)) / map.unitsPerPixel, py = map.height * 64 - (y + 0.05f) / map.unitsPerPixel;
        EXPECT_TRUE(map.SolidAt(px, py)) << p["name"] << " end " << side;
      }
    }
    for (const Json& w : map.OfClass("Items/Water")) EXPECT_EQ(Map::Prop(w, "sizeField"), "WaterAreaObject.Size") << w["name"];
  }
  EXPECT_FALSE(Map("Level5").OfClass("Items/Platform").empty());
  EXPECT_FALSE(Map("Level5").OfClass("Items/VanishBlock").empty());
  EXPECT_FALSE(Map("Level6").OfClass("Items/Water").empty());
}

namespace {

// Seconds the title card covers a level after a restart (the cat can already walk).
constexpr float kCardSeconds = 2.7f;
constexpr float kTouch = 0.8f;        // a hazard's reach around its own position
constexpr int kClimbableRows = 4;     // a jump is about 5 rows high

float PropOr(const Json& o, const std::string& name, float fallback) {
  std::string v = Map::Prop(o, name);
  return v.empty() ? fallback : std::stof(v);
}

// The left-most world x from which each hazard of the map can hurt the cat.
std::vector<std::pair<float, std::string>> HazardReaches(const Map& map) {
  std::vector<std::pair<float, std::string>> out;
  auto x = [&](const Json& o) { return o["x"].get<float>() * map.unitsPerPixel; };
  for (const char* cls : {"Items/Trap", "Items/TrapBlock", "Items/Fire"})
    for (const Json& o : map.OfClass(cls)) out.push_back({x(o), o["name"]});
  for (const Json& o : map.OfClass("Items/Gear"))
    out.push_back({x(o) + std::min(PropOr(o, "StartPos[0]", 0), PropOr(o, "EndPos[0]", 0)) - kTouch, o["name"]});
  for (const Json& o : map.OfClass("Enemies/Frog"))
    out.push_back({std::min(PropOr(o, "StartPos[0]", 0), PropOr(o, "EndPos[0]", 0)) - kTouch, o["name"]});
  for (const Json& o : map.OfClass("Enemies/Dude"))
    out.push_back({PropOr(o, "L_Range[0]", 0) - PropOr(o, "CheckRangeRadius", 4), o["name"]});
  return out;
}

// Row of the highest ground tile in a column (the map's height when there is none).
int Surface(const Map& map, int col) {
  const Json& data = (*map.Layer("Ground"))["data"];
  for (int row = 0; row < map.height; ++row)
    if (data[row * map.width + col].get<int>() != 0) return row;
  return map.height;
}

}  // namespace

TEST(LevelMaps, AfterARestartTheFirstHazardIsOutOfReachUntilTheTitleCardHasGone) {
  for (const std::string& name : shipped_levels::Scenes()) {
    SCOPED_TRACE(name);
    Map map(name);
    auto spawns = map.OfClass("Objects/SpawnPoint");
    ASSERT_EQ(spawns.size(), 1u);
    float spawn = spawns[0]["x"].get<float>() * map.unitsPerPixel;
    for (const auto& [reach, what] : HazardReaches(map))
      EXPECT_GE(reach - spawn, kCardSeconds * kWalkSpeed + kTouch) << what << " reaches a cat walking on under the card";
  }
}

TEST(LevelMaps, EveryPitHasAWayOutAJumpClimbs) {
  for (const std::string& name : shipped_levels::Scenes()) {
    SCOPED_TRACE(name);
    Map map(name);
    std::vector<int> surface(map.width);
    for (int col = 0; col < map.width; ++col) surface[col] = Surface(map, col);
    // Water lifts the cat out of its own basin.
    std::vector<bool> wet(map.width, false);
    for (const Json& w : map.OfClass("Items/Water")) {
      int from = static_cast<int>(w["x"].get<float>() / 64), to = static_cast<int>((w["x"].get<float>() + w["width"].get<float>()) / 64);
      for (int col = std::max(0, from - 1); col <= std::min(map.width - 1, to); ++col) wet[col] = true;
    }
    // From every column a cat can walk and jump (never up more than a jump's rows) to ground
    // as high as the spawn's.
    auto spawns = map.OfClass("Objects/SpawnPoint");
    ASSERT_EQ(spawns.size(), 1u);
    const int line = Surface(map, static_cast<int>(spawns[0]["x"].get<float>() / 64));
    std::vector<bool> out(map.width, false);
    for (int col = 0; col < map.width; ++col) out[col] = surface[col] <= line;
    for (bool grew = true; grew;) {
      grew = false;
      for (int col = 0; col < map.width; ++col) {
        if (out[col] || surface[col] >= map.height) continue;
        for (int next : {col - 1, col + 1}) {
          if (next < 0 || next >= map.width || !out[next]) continue;
          if (surface[col] - surface[next] <= kClimbableRows || wet[col] || wet[next]) {
            out[col] = grew = true;
            break;
          }
        }
      }
    }
    for (int col = 0; col < map.width; ++col)
      EXPECT_TRUE(out[col] || surface[col] >= map.height) << "column " << col << " (floor row " << surface[col] << ") is a pit no jump climbs out of";
  }
}

TEST(LevelMaps, NoTwoLevelsShareABackdrop) {
  std::map<std::string, std::string> artOf;  // the backdrop's pictures (their folder) -> level
  for (const std::string& name : shipped_levels::Scenes()) {
    Map map(name);
    for (const auto& set : std::filesystem::directory_iterator(kAssets / "resources" / "Backgrounds")) {
      if (map.OfClass("Backgrounds/" + set.path().stem().string()).empty()) continue;
      std::set<std::string> folders;
      std::function<void(const Json&)> walk = [&](const Json& node) {
        for (const Json& c : node.value("components", Json::array()))
          if (c.value("type", std::string()) == "SpriteRenderer") {
            std::string sprite = c.value("sprite", std::string());
            folders.insert(sprite.substr(0, sprite.rfind('/')));
          }
        for (const Json& child : node.value("children", Json::array())) walk(child);
      };
      walk(readJson(set.path()));
      for (const std::string& folder : folders) {
        auto [it, fresh] = artOf.emplace(folder, name);
        EXPECT_TRUE(fresh) << name << " shows " << folder << " as " << it->second << " does";
      }
    }
  }
}

TEST(LevelMaps, TheFinaleHoldsEveryMechanismOfTheGame) {
  Map finale(shipped_levels::Scenes().back());
  for (const char* cls : {"Items/Spring", "Items/Trap", "Items/Gear", "Items/GearSwitch", "Items/PushStone", "Items/Fire",
                          "Items/FireSwitch", "Items/Platform", "Items/VanishBlock", "Items/Water", "Enemies/Frog", "Enemies/Dude"})
    EXPECT_FALSE(finale.OfClass(cls).empty()) << cls;
}
