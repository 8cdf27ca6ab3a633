#pragma once
// The Sandbox map with an "Enemies" layer of our own, played headless at 60 frames per
// second as level 7 of a test table (or 0, the tutorial, whose meter stops at 80 %). The
// meter does not rise by itself, so every change of it comes from the enemies.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"

class PlayerObject;

class EnemyYard : public HeadlessApp {
 public:
  using Json = nlohmann::json;
  using Enemies = std::vector<Json>;

  // A Tiled object of the class "Enemies/<kind>" standing at a world point, with properties
  // given as {name, value} pairs (numbers are floats, strings strings).
  static Json Enemy(int id, const std::string& name, const std::string& kind, eng::Vec2 at,
                    const std::vector<std::pair<std::string, Json>>& properties = {});

  // Starts the level with these enemies; `ready` runs until the cat stands.
  explicit EnemyYard(const Enemies& enemies, int levelId = 7, bool ready = true);

  PlayerObject& Cat() const;
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  // Puts the cat there, standing still (its meter's rise stays off).
  void PlaceCat(eng::Vec2 at) const;
  long SoundCount(const std::string& prefix) const;  // sounds asked for whose name starts so
  static size_t Projectiles();                       // thrown things in the world
  // The named object of the map as the state dump lists it.
  Json Listed(const std::string& name);

 private:
  TempDir assets_;
};
