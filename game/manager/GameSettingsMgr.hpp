#pragma once
// The player's further settings, besides the audio and frame rate the game data manager keeps:
// the language, full screen, larger reading text and the keys and pad buttons of the level's
// controls. Loaded once at start-up (a first launch takes its language from the system),
// every change saved at once to "GameSettings" and applied.
#include <array>
#include <string>
#include <string_view>

#include "data/GameSettings.hpp"
#include "framework/singleton/BaseManager.hpp"

// A control of the level's HUD that the player may bind a key and a pad key to.
struct BindableControl {
  const char* control;     // the HUD control's name
  const char* defaultKey;  // the first of the keys the HUD gives it
  const char* defaultPad;
};
inline constexpr std::array<BindableControl, 6> kBindableControls = {{
    {"btnLeft", "left", "pad:dpleft"},
    {"btnRight", "right", "pad:dpright"},
    {"btnJump", "space", "pad:a"},
    {"btnSp", "shift", "pad:x"},
    {"btnFinal", "e", "pad:y"},
    {"btnTemp", "escape", "pad:start"},
}};

class GameSettingsMgr : public BaseManager<GameSettingsMgr> {
 public:
  // How much reading text grows with the larger-text setting.
  static constexpr float kLargeTextScale = 1.25f;

  const GameSettings& Settings() const { return settings; }

  // "zh" or "en"; any other code changes nothing.
  void ChangeLanguage(const std::string& code);
  void ChangeFullScreen(bool on);
  void ChangeLargeText(bool on);

  // Binds `key` (a keyboard key, or a pad key "pad:...") to `control`, taking it from any other
  // control it was bound to. An unknown key or control changes nothing.
  void BindKey(const std::string& control, const std::string& key);
  // Every control back to the HUD's own keys.
  void ResetBindings();
  // The key (pad false) or pad key the player bound to `control`; null: the HUD's own keys.
  const std::string* BoundKey(std::string_view control, bool pad) const;
  // Counts binding changes, so the controls know when to look again.
  int BindingsGeneration() const { return bindingsGeneration; }

 private:
  friend class BaseManager<GameSettingsMgr>;
  GameSettingsMgr();

  void SaveData();
  void ApplyLargeText() const;

  GameSettings settings;
  int bindingsGeneration = 0;
};
