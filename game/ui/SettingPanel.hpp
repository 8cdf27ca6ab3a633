#pragma once
// The settings, reached from the menu: music, sound, frame rate; the credits page; quitting.
#include "framework/ui/BasePanel.hpp"
#include "ui/SettingsControls.hpp"

class SettingPanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override {}

 protected:
  void ClickBtn(const std::string& btnName) override;
  void SliderValueChange(const std::string& n, float v) override { SettingsControls::SliderValueChange(n, v); }
  void ToggleValueChange(const std::string& n, bool v) override { SettingsControls::ToggleValueChange(n, v); }
  void DropDownValueChange(const std::string& n, int v) override { SettingsControls::DropDownValueChange(n, v); }

 private:
  SettingsControls controls;
};
