#pragma once
// The pause screen over a level: the same settings, and the ways back to the level or the
// menu. Game time stands still while it is shown.
#include "ui/SettingsPanelBase.hpp"

class GamePausePanel : public SettingsPanelBase {
 public:
  void ShowMe() override;
  void HideMe() override;

 protected:
  void ClickBtn(const std::string& btnName) override;
};
