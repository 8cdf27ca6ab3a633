#include "ui/GamePausePanel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "ui/GamePanel.hpp"
#include "ui/LevelShowPanel.hpp"
#include "ui/MenuPanel.hpp"
#include "ui/OptionsPanel.hpp"

URGE_COMPONENT(GamePausePanel);

void GamePausePanel::ShowMe() {
  controls.Fetch(*this);
  controls.UpdateInfo();
  eng::Time::setTimeScale(0);
}

void GamePausePanel::HideMe() { eng::Time::setTimeScale(1); }

void GamePausePanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "btnClose") {
    UIMgr::Instance()->HidePanel<GamePausePanel>();
  } else if (btnName == "btnOptions") {
    // Over the pause, which stays (and keeps game time stopped) until the options close.
    OptionsPanel::Open(OptionsPanel::Opener::Pause);
  } else if (btnName == "btnExit") {
    SceneMgr::Instance()->LoadSceneAsyn("MenuScene", [] {
      UIMgr::Instance()->HidePanel<GamePausePanel>();
      UIMgr::Instance()->HidePanel<GamePanel>();
      // A result's restart leaves the HUD usable under the title card; the card goes along,
      // or its end would bring the HUD back over the menu.
      UIMgr::Instance()->HidePanel<LevelShowPanel>();
      UIMgr::Instance()->ShowPanel<MenuPanel>(E_UILayer::Middle);
    });
  }
}
