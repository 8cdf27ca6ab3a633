#pragma once
// A level entered headless as the level list does it (--start-level), with helpers to find
// its pieces. The levels are built from the cat's, the HUD's and the camera's templates;
// where those are not in this build yet the level cases say so and skip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.hpp"
#include "framework/ui/UIMgr.hpp"
#include "support/HeadlessApp.hpp"

namespace levels_test {

inline bool HasLevelTemplates() {
  const std::filesystem::path a = URGECAT_SOURCE_ASSETS;
  for (const char* f : {"resources/Objects/Cat.json", "resources/Objects/SpawnPoint.json",
                        "resources/Objects/LevelCamera.json", "resources/Objects/CameraPath.json",
                        "catalog/GamePanel.json"})
    if (!std::filesystem::exists(a / f)) return false;
  return true;
}

#define SKIP_WITHOUT_LEVEL_TEMPLATES()                                                          \
  if (!levels_test::HasLevelTemplates())                                                      \
  GTEST_SKIP() << "the cat, spawn point, camera or HUD templates are not in this build yet"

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
  // The first object below the scene's roots with a component of type T.
  template <class T>
  static T* Find() {
    for (eng::SceneObject* root : eng::World::Get().roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
};

}  // namespace levels_test
