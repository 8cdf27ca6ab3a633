#pragma once
// The pause screen over a level: the same settings, and the ways back to the level or the
// menu. Game time stands still while it is shown.
#include "framework/ui/BasePanel.hpp"
#include "ui/SettingsControls.hpp"

class GamePausePanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override;

 protected:
  void ClickBtn(const std::string& btnName) override;
  void SliderValueChange(const std::string& n, float v) override { SettingsControls::SliderValueChange(n, v); }
  void ToggleValueChange(const std::string& n, bool v) override { SettingsControls::ToggleValueChange(n, v); }
  void DropDownValueChange(const std::string& n, int v) override { SettingsControls::DropDownValueChange(n, v); }

 private:
  SettingsControls controls;
};
