#pragma once
// What the settings and the pause panel share: the five settings controls and their handlers.
#include "framework/ui/BasePanel.hpp"
#include "ui/SettingsControls.hpp"

class SettingsPanelBase : public BasePanel {
 protected:
  void SliderValueChange(const std::string& n, float v) override { SettingsControls::SliderValueChange(n, v); }
  void ToggleValueChange(const std::string& n, bool v) override { SettingsControls::ToggleValueChange(n, v); }
  void DropDownValueChange(const std::string& n, int v) override { SettingsControls::DropDownValueChange(n, v); }

  SettingsControls controls;
};
