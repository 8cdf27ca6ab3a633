// Game-side additions to the engine's main loop: the start-up options and the state dump.
#include "engine/app/App.hpp"
#include "engine/log/Log.hpp"
#include "framework/music/MusicMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "others/StartLevel.hpp"

namespace {

const bool registered = [] {
  eng::App::AddStateWriter([](nlohmann::ordered_json& j) {
    j["levelId"] = LevelDataMgr::Instance()->CurLevelId();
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
