// Game-side additions to the engine's main loop: the start-up options and the state dump.
#include "engine/app/App.hpp"
#include "engine/log/Log.hpp"
#include "manager/LevelDataMgr.hpp"
#include "others/StartLevel.hpp"

namespace {

const bool registered = [] {
  eng::App::AddStateWriter([](nlohmann::ordered_json& j) {
    j["levelId"] = LevelDataMgr::Instance()->CurLevelId();
  });
  eng::App::AddStartHook([](eng::App& app) {
    if (app.config().startLevel) EnterLevel(*app.config().startLevel);
  });
  return true;
}();

}  // namespace
