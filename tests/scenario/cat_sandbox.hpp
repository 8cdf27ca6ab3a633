#pragma once
// The cat in the Sandbox map, headless at 60 frames per second, steered through commands the
// way the on-screen controls send them. Levels of the test table: 7, an ordinary level
// (maximum 100, rise 2 per second), and 0, the tutorial, both played in the Sandbox.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "support/HeadlessApp.hpp"

class PlayerObject;
class BaseCommand;

class CatSandbox : public HeadlessApp {
 public:
  static constexpr int kLevel = 7;
  static constexpr int kTutorial = 0;

  // A test ground: its scene, and the meter of its levels.
  struct Ground {
    const char* scene = "Sandbox";
    int maximum = 100;
    float speed = 2;
  };

  // Starts the game in the level and runs until the cat stands; fails the test otherwise.
  explicit CatSandbox(int levelId = kLevel);
  CatSandbox(const Ground& ground, int levelId);

  PlayerObject& Cat() const;
  void Send(BaseCommand&& command) const;  // through InputMediator, as a control would
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  // Runs frames while `each` watches the cat after every one of them.
  template <class F>
  void Watch(int frames, F&& each) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      each();
    }
  }

  eng::Vec2 Position() const;
  eng::Vec2 Velocity() const;
  std::string StateName() const;
  bool Grounded() const;
  // Puts the cat at a marker of the map (a named point) and lets it settle there.
  void PlaceAt(const std::string& marker);
  eng::Vec2 Marker(const std::string& name) const;
  // How often the audio manager was asked for a sound.
  long SoundCount(const std::string& name) const;
};

// A case run once by the plain cat and once with the special status on, with the figure each
// should show.
struct SpecialCase {
  bool special;
  float expected;
};
inline void PrintTo(const SpecialCase& c, std::ostream* os) { *os << (c.special ? "special, " : "normal, ") << c.expected; }

// The Sandbox cat, switched into the special status for the special case.
class CatSpecialCases : public ::testing::TestWithParam<SpecialCase> {
 protected:
  void SetUp() override;
  CatSandbox& Sandbox() { return *sandbox; }

 private:
  std::optional<CatSandbox> sandbox;
};

// The cases' names: "Normal" and "Special".
std::string SpecialCaseName(const ::testing::TestParamInfo<SpecialCase>& info);
