#include "others/Main.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "manager/GameDataMgr.hpp"

URGE_COMPONENT(Main);

void Main::OnStart() {
  eng::Application::setVSyncCount(0);
  eng::Application::setTargetFrameRate(GameDataMgr::Instance()->PlayerData().FramePerSecond);
  eng::Application::setRunInBackground(false);
  // The menu panel is shown here once the UI manager exists.
  MusicMgr::Instance()->PlayBKMusic("BKMusic");
}
