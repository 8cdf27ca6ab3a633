#pragma once
// Switches scenes at once or in the background; a background load reports its progress
// through E_SceneLoadChange.
#include <string>

#include "engine/core/Routine.hpp"
#include "framework/events/Action.hpp"
#include "framework/singleton/BaseManager.hpp"

class SceneMgr : public BaseManager<SceneMgr> {
 public:
  void LoadScene(const std::string& name, const Action<>& callBack = {});
  void LoadSceneAsyn(const std::string& name, const Action<>& callBack = {});

 private:
  friend class BaseManager<SceneMgr>;
  SceneMgr() = default;
  eng::Routine ReallyLoadSceneAsyn(std::string name, Action<> callBack);
};
