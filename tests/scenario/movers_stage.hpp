#pragma once
// A level of our own for the moving scenery: a Tiled map written by the test (1 unit per
// tile, 40 x 12 tiles, a floor from x = 8 on with its top at y = 2, the spawn at (10, 2)),
// holding the map objects the test gives, played headless at 60 fps as level 7. Positions are
// read from the state dump's `objects`, as a tool outside the game would.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"

class PlayerObject;
class BaseCommand;

namespace movers_test {

// A map object: a rectangle (size given) or a point, with Tiled custom properties. One
// without a class is a solid box of the "Ground" layer.
struct MapObject {
  std::string name;
  std::string cls;
  eng::Vec2 at;          // world position: the point, or the rectangle's centre
  eng::Vec2 size{0, 0};  // world units; 0 for a point
  nlohmann::json properties = nlohmann::json::array();

  MapObject& Float(const std::string& prop, float v);
  MapObject& Text(const std::string& prop, const std::string& v);
  MapObject& Point(const std::string& field, eng::Vec2 v);  // field[0], field[1]
  MapObject& Object(const std::string& prop, int id);       // a reference; 0 is none
};

class Stage : public HeadlessApp {
 public:
  static constexpr int kLevel = 7;
  static constexpr const char* kMap = "Movers";

  // Writes the map; the first object gets id 100, the next 101 and so on.
  explicit Stage(const std::vector<MapObject>& objects);
  // Starts the level and runs until the cat stands on the floor.
  void Begin();

  // The dump's entry for a listed object (null when it is not listed).
  nlohmann::json Listed(const std::string& name);
  eng::Vec2 Where(const std::string& name);
  PlayerObject& Cat() const;
  void Send(BaseCommand&& command) const;
  eng::Vec2 CatAt() const;
  void PutCat(eng::Vec2 at) const;
  std::string MapFile() const;

 private:
  TempDir assets_;
};

}  // namespace movers_test
