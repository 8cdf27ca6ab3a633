/*
 * Startup step that takes its settings from the saved player data, then requests the first scene;
 * which one depends on the saved first-run flag.
 */
#include "others/InitMain.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/GameSettingsMgr.hpp"
#include "ui/PlotShowStartPanel.hpp"

URGE_COMPONENT(InitMain);

void InitMain::OnCreate() {
  eng::Application::setVSyncCount(0);
  GameDataMgr* data = GameDataMgr::Instance();
  GameSettingsMgr::Instance();
  eng::Application::setTargetFrameRate(data->PlayerData().FramePerSecond);
  eng::Application::setRunInBackground(false);
  bool isFirst = data->PlayerData().IsFirst;
  SceneMgr* scenes = SceneMgr::Instance();
  if (isFirst) {
    // The start panel is opened from the load's callback, not right after the request, and goes on
    // the System layer.
    scenes->LoadScene("Plot", [] { UIMgr::Instance()->ShowPanel<PlotShowStartPanel>(E_UILayer::System, {}, false); });
  } else {
    scenes->LoadScene("MenuScene", [] {});
  }
}
