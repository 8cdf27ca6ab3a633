/*
 * Fills the shared settings controls at each show and sends the buttons on to other panels or to
 * quitting the game. Each way to another panel hides this one first.
 */
#include "ui/SettingPanel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"
#include "framework/ui/UIMgr.hpp"
#include "ui/MenuPanel.hpp"
#include "ui/OptionsPanel.hpp"
#include "ui/PersonalPanel.hpp"

URGE_COMPONENT(SettingPanel);

void SettingPanel::ShowMe() {
  // Fetch comes first so that UpdateInfo has this panel's controls to fill.
  controls.Fetch(*this);
  controls.UpdateInfo();
}

void SettingPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "btnClose") {
    UIMgr::Instance()->HidePanel<SettingPanel>();
    UIMgr::Instance()->ShowPanel<MenuPanel>(E_UILayer::Middle);
  } else if (btnName == "btnExit") {
    eng::Application::Quit();
  } else if (btnName == "btnOptions") {
    UIMgr::Instance()->HidePanel<SettingPanel>();
    // This opener makes closing the options bring the settings back.
    OptionsPanel::Open(OptionsPanel::Opener::Settings);
  } else if (btnName == "btnPersonal") {
    UIMgr::Instance()->HidePanel<SettingPanel>();
    UIMgr::Instance()->ShowPanel<PersonalPanel>(E_UILayer::Top);
  }
}
