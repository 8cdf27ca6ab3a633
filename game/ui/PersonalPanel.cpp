/*
 * Leaves the credits on btnClose by hiding this panel and showing the settings again, on the Top
 * layer.
 */
#include "ui/PersonalPanel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "framework/ui/UIMgr.hpp"
#include "ui/SettingPanel.hpp"

URGE_COMPONENT(PersonalPanel);

void PersonalPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "btnClose") {
    UIMgr::Instance()->HidePanel<PersonalPanel>();
    UIMgr::Instance()->ShowPanel<SettingPanel>(E_UILayer::Top);
  }
}
