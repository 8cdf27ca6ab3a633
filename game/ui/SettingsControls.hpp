#pragma once
// The five settings controls that the settings and the pause panel share, and what their
// changes do: music and sound switches, both volumes, and the frame rate (60, 90, 120).
#include <string>

#include "engine/ui/Slider.hpp"
#include "engine/ui/TextDropdown.hpp"
#include "engine/ui/Toggle.hpp"

class BasePanel;

class SettingsControls {
 public:
  void Fetch(BasePanel& panel);
  // Shows the saved settings without raising the controls' change events.
  void UpdateInfo();
  static void SliderValueChange(const std::string& sliderName, float value);
  static void ToggleValueChange(const std::string& togName, bool value);
  static void DropDownValueChange(const std::string& dropDownName, int value);

 private:
  eng::Toggle* togMusic = nullptr;
  eng::Toggle* togSound = nullptr;
  eng::Slider* sliderMusic = nullptr;
  eng::Slider* sliderSound = nullptr;
  eng::TextDropdown* dropDownFPS = nullptr;
};
