#pragma once
// A level entered headless as the level list does it (--start-level), with helpers to find
// its pieces.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "framework/ui/UIMgr.hpp"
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
  // The first object below the scene's roots with a component of type T.
  template <class T>
  static T* Find() {
    for (eng::SceneObject* root : eng::World::Get().roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
};

}  // namespace levels_test
