#pragma once
// A level entered headless as the level list does it (--start-level), with helpers to find
// its pieces.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "framework/ui/UIMgr.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/items/EndToiletObject.hpp"
#include "support/HeadlessApp.hpp"

namespace levels_test {

inline std::string PanelState(const std::string& name) {
  for (auto& [panel, state] : UIMgr::Instance()->PanelStates())
    if (panel == name) return state;
  return "none";
}

struct Level : HeadlessApp {
  explicit Level(int id, const std::string& script = {}) {
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Config().startLevel = id;
    if (!script.empty()) Config().script = script;
  }
  // Once the HUD is up: the cat on the ground `distance` left of the goal, walking right.
  // False when the level never showed its HUD or lacks a cat or a goal.
  bool WalkIntoTheGoalFrom(float distance) {
    if (!RunUntil([] { return PanelState("GamePanel") == "shown"; }, 900)) return false;
    PlayerObject* cat = LevelDataMgr::Instance()->Player();
    auto* goal = Find<EndToiletObject>();
    if (!cat || !goal) return false;
    // The goal's picture is 2.4 high and centred on it: its base is the ground.
    eng::Vec3 g = goal->transform().position();
    cat->transform().setPosition({g.x - distance, g.y - 1.2f + 0.1f, 0});
    cat->R2d()->setVelocity({0, 0});
    MoveCommand right({1, 0});
    InputMediator::Instance()->DispatchCommand(right);
    return true;
  }
  // The first object below the scene's roots with a component of type T.
  template <class T>
  static T* Find() {
    for (eng::SceneObject* root : eng::World::Get().roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
};

}  // namespace levels_test
