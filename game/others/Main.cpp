#include "others/Main.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"
#include "manager/GameDataMgr.hpp"

URGE_COMPONENT(Main);

void Main::OnStart() {
  eng::Application::setVSyncCount(0);
  eng::Application::setTargetFrameRate(GameDataMgr::Instance()->PlayerData().FramePerSecond);
  eng::Application::setRunInBackground(false);
  // MenuPanel and "BKMusic" are started here once the UI and audio managers exist.
}
