// Game-side additions to the engine's main loop: the start-up options and the state dump.
#include "engine/app/App.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/UiStateDump.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "others/StartLevel.hpp"

namespace {

// A label counts as shown when it belongs to a panel that is shown.
bool inShownPanel(const eng::SceneObject& obj) {
  std::string panel = UIMgr::PanelOf(obj);
  if (panel.empty()) return false;
  for (auto& [name, state] : UIMgr::Instance()->PanelStates())
    if (name == panel) return state == "shown";
  return false;
}

const bool registered = [] {
  eng::UiStateDump::SetPanelNameResolver(&UIMgr::PanelOf);
  eng::UiStateDump::SetTextFilter(&inShownPanel);
  eng::App::AddStateWriter([](nlohmann::ordered_json& j) {
    j["levelId"] = LevelDataMgr::Instance()->CurLevelId();
    nlohmann::ordered_json panels = nlohmann::ordered_json::object();
    for (auto& [name, state] : UIMgr::Instance()->PanelStates()) panels[name] = state;
    j["panels"] = std::move(panels);
    MusicMgr* music = MusicMgr::Instance();
    nlohmann::ordered_json m;
    eng::AudioSource* bk = music->BkMusic();
    m["clip"] = bk && bk->clip() ? nlohmann::ordered_json(bk->clip()->name()) : nlohmann::ordered_json();
    m["playing"] = bk && bk->isPlaying();
    m["mute"] = bk && bk->mute();
    m["volume"] = eng::App::DumpFloat(bk ? bk->volume() : 0.0f);
    j["music"] = std::move(m);
    j["soundsPlayed"] = music->SoundsRequested();
  });
  eng::App::AddStartHook([](eng::App& app) {
    if (app.config().startLevel) EnterLevel(*app.config().startLevel);
  });
  return true;
}();

}  // namespace
