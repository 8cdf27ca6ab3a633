/*
 * Turns two button names into panel swaps: the menu hides itself, then the level list or the
 * settings opens on the Top layer. Clicks on other buttons get just the handling of
 * BasePanel::ClickBtn.
 */
#include "ui/MenuPanel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "framework/ui/UIMgr.hpp"
#include "ui/LevelChoosePanel.hpp"
#include "ui/SettingPanel.hpp"

URGE_COMPONENT(MenuPanel);

void MenuPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "btnChooseLevel") {
    UIMgr::Instance()->HidePanel<MenuPanel>();
    UIMgr::Instance()->ShowPanel<LevelChoosePanel>(E_UILayer::Top);
  } else if (btnName == "btnSetting") {
    UIMgr::Instance()->HidePanel<MenuPanel>();
    UIMgr::Instance()->ShowPanel<SettingPanel>(E_UILayer::Top);
  }
}
