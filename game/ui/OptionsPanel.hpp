#pragma once
// The further settings, reached from the settings: the language, full screen, larger reading
// text, and the key and pad button of each of the level's controls. A key button waits for
// the next key (or pad button) and binds it; Esc or a second tap gives up waiting. Opened from
// the settings (which it hides and returns to) or over the pause screen.
#include <string>

#include "framework/ui/BasePanel.hpp"

namespace eng {
class TextDropdown;
class Toggle;
}  // namespace eng

class OptionsPanel : public BasePanel {
 public:
  enum class Opener { Settings, Pause };
  // Shows the options above every other screen; closing them goes back to `opener`.
  static void Open(Opener opener);

  void ShowMe() override;
  void HideMe() override;

  // The caption of a key on a key button: "Space", "←", "A", "D-pad ←" ...
  static std::string KeyCaption(const std::string& key);

 protected:
  void OnFrame() override;
  void ClickBtn(const std::string& btnName) override;
  void ToggleValueChange(const std::string& togName, bool value) override;
  void DropDownValueChange(const std::string& dropDownName, int value) override;

 private:
  void UpdateInfo();
  void ShowKeys();
  void StopWaiting();

  eng::TextDropdown* dropDownLanguage = nullptr;
  eng::Toggle* togFullScreen = nullptr;
  eng::Toggle* togLargeText = nullptr;
  std::string waitingFor;  // the control whose key button waits, or empty
  bool waitingForPad = false;
  static inline Opener opener_ = Opener::Settings;
};
