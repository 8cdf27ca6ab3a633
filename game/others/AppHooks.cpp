// Game-side additions to the engine's main loop: the start-up options and the state dump.
#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Display.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/UiStateDump.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameSettingsMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "others/StartLevel.hpp"
#include "ui/PlotShowStartPanel.hpp"

namespace {

// A label counts as shown when it belongs to a panel that is shown.
bool inShownPanel(const eng::SceneObject& obj) {
  std::string panel = UIMgr::PanelOf(obj);
  if (panel.empty()) return false;
  for (auto& [name, state] : UIMgr::Instance()->PanelStates())
    if (name == panel) return state == "shown";
  return false;
}

// The level's cat: where it is, how it moves, its meter and its animation state.
nlohmann::ordered_json playerState() {
  PlayerObject* p = LevelDataMgr::Instance()->Player();
  if (!p) return nullptr;
  nlohmann::ordered_json j;
  eng::Vec3 pos = p->transform().position();
  eng::RigidBody2D* body = p->R2d();
  eng::Vec2 v = body ? body->velocity() : eng::Vec2{};
  const CharacterStateMachine* machine = p->StateMachine.get();
  const BaseCharacterState* state = machine ? machine->CurrentState() : nullptr;
  j["x"] = eng::App::DumpFloat(pos.x);
  j["y"] = eng::App::DumpFloat(pos.y);
  j["vx"] = eng::App::DumpFloat(v.x);
  j["vy"] = eng::App::DumpFloat(v.y);
  j["CurValue"] = eng::App::DumpFloat(p->CurValue);
  j["CurValueProcess"] = eng::App::DumpFloat(p->CurValueProcess());
  j["IsDead"] = p->IsDead;
  j["IsSp"] = p->IsSp;
  j["IsGrounded"] = machine && machine->MoveData.IsGrounded;
  j["state"] = state ? nlohmann::ordered_json(state->ClassName()) : nlohmann::ordered_json();
  return j;
}

const bool registered = [] {
  eng::UiStateDump::SetPanelNameResolver(&UIMgr::PanelOf);
  eng::UiStateDump::SetTextFilter(&inShownPanel);
  eng::App::AddStateWriter([](nlohmann::ordered_json& j) {
    j["levelId"] = LevelDataMgr::Instance()->CurLevelId();
    nlohmann::ordered_json panels = nlohmann::ordered_json::object();
    for (auto& [name, state] : UIMgr::Instance()->PanelStates()) panels[name] = state;
    j["panels"] = std::move(panels);
    j["player"] = playerState();
    MusicMgr* music = MusicMgr::Instance();
    nlohmann::ordered_json m;
    eng::AudioSource* bk = music->BkMusic();
    m["clip"] = bk && bk->clip() ? nlohmann::ordered_json(bk->clip()->name()) : nlohmann::ordered_json();
    m["playing"] = bk && bk->isPlaying();
    m["mute"] = bk && bk->mute();
    m["volume"] = eng::App::DumpFloat(bk ? bk->volume() : 0.0f);
    j["music"] = std::move(m);
    const GameSettings& settings = GameSettingsMgr::Instance()->Settings();
    j["settings"] = {
        {"language", eng::texts::Language()}, {"fullScreen", eng::display::IsFullscreen()}, {"largeText", settings.LargeText}};
    j["soundsPlayed"] = music->SoundsRequested();
    j["musicPlayed"] = music->MusicRequested();
  });
  eng::App::AddStartHook([](eng::App& app, std::string& error) {
    eng::World::Get().SetSceneFailedHandler(&ReturnToMenuFromBrokenLevel);
    if (!app.config().language.empty()) GameSettingsMgr::Instance()->ChangeLanguage(app.config().language);
    if (!app.config().startLevel) return true;
    const int id = *app.config().startLevel;
    // A level that cannot be entered is a bad argument, not a start in some other screen.
    if (std::string problem = LevelEntryProblem(id); !problem.empty()) {
      error = "--start-level " + std::to_string(id) + ": " + problem;
      return false;
    }
    // Entered as from the level list: a first launch's opening story does not stay on top
    // (it is still told on the next plain start, as IsFirst is left as it was).
    UIMgr::Instance()->HidePanel<PlotShowStartPanel>(true);
    EnterLevel(id);
    return true;
  });
  return true;
}();

}  // namespace
