#pragma once
// The settings, reached from the menu: music, sound, frame rate; the credits page; quitting.
#include "ui/SettingsPanelBase.hpp"

class SettingPanel : public SettingsPanelBase {
 public:
  void ShowMe() override;
  void HideMe() override {}

 protected:
  void ClickBtn(const std::string& btnName) override;
};
