#include "framework/scene/SceneMgr.hpp"

#include "engine/core/World.hpp"
#include "framework/events/EventCenter.hpp"
#include "framework/mono/MonoMgr.hpp"

void SceneMgr::LoadScene(const std::string& name, const Action<>& callBack) {
  eng::World::Get().LoadScene(name);
  // The callback's panels live on the kept canvas, so it need not wait for the new scene.
  if (callBack) callBack();
}

void SceneMgr::LoadSceneAsyn(const std::string& name, const Action<>& callBack) {
  MonoMgr::Instance()->StartRoutine(ReallyLoadSceneAsyn(name, callBack));
}

eng::Routine SceneMgr::ReallyLoadSceneAsyn(std::string name, Action<> callBack) {
  auto op = eng::World::Get().LoadSceneAsync(name);
  if (!op) co_return;  // unknown scene: logged by the engine
  while (!op->isDone()) {
    EventCenter::Instance()->EventTrigger<float>(E_EventType::E_SceneLoadChange, op->progress());
    co_await eng::NextFrame();
  }
  // An immediate load asked for meanwhile took its place: this one ends without its callback.
  if (op->superseded()) co_return;
  EventCenter::Instance()->EventTrigger<float>(E_EventType::E_SceneLoadChange, 1.0f);
  if (callBack) callBack();
  callBack = {};
}
