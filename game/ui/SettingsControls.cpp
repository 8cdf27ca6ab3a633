/*
 * Connects the settings controls with the stored settings in both directions. Fetch looks the
 * controls up in a panel and UpdateInfo fills them from GameDataMgr. The change handlers are
 * static and pick the setting by the control's name, so they work without a Fetch; unknown names
 * change no setting.
 */
#include "ui/SettingsControls.hpp"

#include "data/MusicData.hpp"
#include "data/PlayerData.hpp"
#include "data/SettingLimits.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/BasePanel.hpp"
#include "manager/GameDataMgr.hpp"

void SettingsControls::Fetch(BasePanel& panel) {
  togMusic = panel.GetControl<eng::Toggle>("togMusic");
  togSound = panel.GetControl<eng::Toggle>("togSound");
  sliderMusic = panel.GetControl<eng::Slider>("sliderMusic");
  sliderSound = panel.GetControl<eng::Slider>("sliderSound");
  dropDownFPS = panel.GetControl<eng::TextDropdown>("dropDownFPS");
}

void SettingsControls::UpdateInfo() {
  GameDataMgr* data = GameDataMgr::Instance();
  const MusicData& music = data->MusicData();
  // With notification, a mere refresh would run ToggleValueChange, play its click and store the
  // settings again.
  if (togMusic) togMusic->SetIsOnWithoutNotify(music.MusicIsOpen);
  if (togSound) togSound->SetIsOnWithoutNotify(music.SoundIsOpen);
  if (sliderMusic) sliderMusic->SetValueWithoutNotify(music.MusicValue);
  if (sliderSound) sliderSound->SetValueWithoutNotify(music.SoundValue);
  int fps = data->PlayerData().FramePerSecond;
  // Option i stands for kFrameRates[i], the same mapping DropDownValueChange uses. A saved rate
  // outside the table leaves the selection as it is.
  for (int i = 0; i < 3; ++i)
    if (fps == kFrameRates[i] && dropDownFPS) dropDownFPS->SetValueWithoutNotify(i);
}

void SettingsControls::SliderValueChange(const std::string& sliderName, float value) {
  if (sliderName == "sliderMusic") GameDataMgr::Instance()->ChangeMusicValue(value);
  else if (sliderName == "sliderSound") GameDataMgr::Instance()->ChangeSoundValue(value);
}

void SettingsControls::ToggleValueChange(const std::string& togName, bool value) {
  // The click is asked for before the switch is applied, so the old sound setting is in force at
  // this call.
  MusicMgr::Instance()->PlaySound("气泡_1", false, false);
  if (togName == "togMusic") GameDataMgr::Instance()->OpenOrNotMuisc(value);
  else if (togName == "togSound") GameDataMgr::Instance()->OpenOrNotSound(value);
}

void SettingsControls::DropDownValueChange(const std::string& dropDownName, int value) {
  // The range check comes before the table access, so an index such as -1 or 3 is ignored.
  if (dropDownName == "dropDownFPS" && value >= 0 && value < 3) GameDataMgr::Instance()->ChangeFramePerSecond(kFrameRates[value]);
}
