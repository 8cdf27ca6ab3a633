/*
 * Sets up the menu scene once as it starts: frame pacing first, with the rate read from the player
 * data, then the menu panel and its music.
 */
#include "others/Main.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "ui/MenuPanel.hpp"

URGE_COMPONENT(Main);

void Main::OnStart() {
  eng::Application::setVSyncCount(0);
  eng::Application::setTargetFrameRate(GameDataMgr::Instance()->PlayerData().FramePerSecond);
  eng::Application::setRunInBackground(false);
  UIMgr::Instance()->ShowPanel<MenuPanel>(E_UILayer::Middle, {}, false);
  MusicMgr::Instance()->PlayBKMusic("BKMusic");
}
