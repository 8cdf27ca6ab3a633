/*
 * Shows the saved settings in the panel's controls and passes each change straight on to
 * GameSettingsMgr. Rebinding is a small state machine kept in waitingFor and waitingForPad: a
 * click on a key button starts the wait, OnFrame polls for the next key and binds it, and
 * StopWaiting ends it. ShowKeys draws the captions from that state and the stored bindings, so it
 * has to run after either of them changes. The static opener_ decides both the backdrop at show
 * and where closing leads.
 */
#include "ui/OptionsPanel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Display.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextDropdown.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiFinder.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameSettingsMgr.hpp"
#include "ui/SettingPanel.hpp"

URGE_COMPONENT(OptionsPanel);

namespace {

// The dropdown's options, in its order.
constexpr std::string_view kLanguages[] = {eng::texts::kChinese, eng::texts::kEnglish};

// Skips the first three characters of the control's name, so no name may be shorter than that. A
// name such as "abcJump" would give "btnKeyJump" and "btnPadJump".
std::string KeyButtonName(const BindableControl& c, bool pad) { return std::string(pad ? "btnPad" : "btnKey") + (c.control + 3); }

// Finds the control by building both button names of each one and comparing. pad is written only
// on a match; a null result means the button is not a key button.
const BindableControl* ControlOfButton(const std::string& btnName, bool& pad) {
  for (const BindableControl& c : kBindableControls)
    for (bool p : {false, true})
      if (btnName == KeyButtonName(c, p)) {
        pad = p;
        return &c;
      }
  return nullptr;
}

}  // namespace

// The opener is stored before the panel is shown because ShowMe reads it. Being static, it can be
// set without a panel at hand.
void OptionsPanel::Open(Opener opener) {
  opener_ = opener;
  UIMgr::Instance()->ShowPanel<OptionsPanel>(E_UILayer::System);
}

std::string OptionsPanel::KeyCaption(const std::string& key) {
  static const std::pair<const char*, const char*> kNames[] = {{"space", "Space"},
                                                               {"left", "←"},
                                                               {"right", "→"},
                                                               {"up", "↑"},
                                                               {"down", "↓"},
                                                               {"escape", "Esc"},
                                                               {"return", "Enter"},
                                                               {"shift", "Shift"},
                                                               {"ctrl", "Ctrl"},
                                                               {"alt", "Alt"},
                                                               {"tab", "Tab"},
                                                               {"backspace", "Backspace"},
                                                               {"pad:a", "A"},
                                                               {"pad:b", "B"},
                                                               {"pad:x", "X"},
                                                               {"pad:y", "Y"},
                                                               {"pad:back", "Back"},
                                                               {"pad:guide", "Guide"},
                                                               {"pad:start", "Start"},
                                                               {"pad:leftstick", "LS"},
                                                               {"pad:rightstick", "RS"},
                                                               {"pad:leftshoulder", "LB"},
                                                               {"pad:rightshoulder", "RB"},
                                                               {"pad:dpup", "D-pad ↑"},
                                                               {"pad:dpdown", "D-pad ↓"},
                                                               {"pad:dpleft", "D-pad ←"},
                                                               {"pad:dpright", "D-pad →"},
                                                               {"pad:leftx-", "Stick ←"},
                                                               {"pad:leftx+", "Stick →"},
                                                               {"pad:lefty-", "Stick ↑"},
                                                               {"pad:lefty+", "Stick ↓"}};
  for (const auto& [name, caption] : kNames)
    if (key == name) return caption;
  // Keys outside the table show their own name without the "pad:" prefix, and a single letter in
  // upper case: "k" becomes "K", "f5" stays "f5".
  std::string shown = key.starts_with("pad:") ? key.substr(4) : key;
  if (shown.size() == 1 && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
  return shown;
}

void OptionsPanel::ShowMe() {
  dropDownLanguage = GetControl<eng::TextDropdown>("dropDownLanguage");
  togFullScreen = GetControl<eng::Toggle>("togFullScreen");
  togLargeText = GetControl<eng::Toggle>("togLargeText");
  // Over the pause the level stays in sight behind the card, as it does behind the pause.
  if (eng::Transform* backdrop = transform().Find("imgBackdrop")) backdrop->object().SetActive(opener_ == Opener::Settings);
  // Has to come before UpdateInfo, whose ShowKeys would otherwise draw the prompt of an old wait.
  StopWaiting();
  UpdateInfo();
}

void OptionsPanel::HideMe() { StopWaiting(); }

// Sets the controls without notifying, so that filling the panel doesn't run the change handlers,
// which would store the settings again and play the toggle sound. A language not in kLanguages
// leaves the dropdown as it was.
void OptionsPanel::UpdateInfo() {
  const GameSettings& settings = GameSettingsMgr::Instance()->Settings();
  for (int i = 0; i < 2; ++i)
    if (dropDownLanguage && settings.Language == kLanguages[i]) dropDownLanguage->SetValueWithoutNotify(i);
  // The window may have changed by F11 or Alt+Enter since the setting was saved.
  if (togFullScreen) togFullScreen->SetIsOnWithoutNotify(eng::display::IsFullscreen());
  if (togLargeText) togLargeText->SetIsOnWithoutNotify(settings.LargeText);
  ShowKeys();
}

void OptionsPanel::ShowKeys() {
  const GameSettingsMgr& settings = *GameSettingsMgr::Instance();
  for (const BindableControl& c : kBindableControls)
    for (bool pad : {false, true}) {
      eng::Button* button = GetControl<eng::Button>(KeyButtonName(c, pad));
      eng::TextLabel* label = button ? button->object().GetComponentInChildren<eng::TextLabel>() : nullptr;
      if (!label) continue;
      // Both parts must match, as each control has a key button and a pad button and only one of
      // them waits.
      if (waitingFor == c.control && waitingForPad == pad) {
        label->text = pad ? eng::texts::PlayerText("按下手柄键…") : eng::texts::PlayerText("按下按键…");
        continue;
      }
      // A null result means the player has bound nothing here, so the control's default is shown.
      const std::string* bound = settings.BoundKey(c.control, pad);
      label->text = KeyCaption(bound ? *bound : std::string(pad ? c.defaultPad : c.defaultKey));
    }
}

// Clears the state only; the prompt stays on the button until ShowKeys runs.
void OptionsPanel::StopWaiting() {
  waitingFor.clear();
  waitingForPad = false;
}

void OptionsPanel::OnFrame() {
  if (waitingFor.empty()) return;
  std::string_view key = eng::Input::KeyWentDown(waitingForPad);
  // Esc gives up waiting for a key; pads have no such button, a tap on the button does it.
  if (!waitingForPad && key == "escape") {
    // The old binding stays, and Esc itself can't be bound to a key button this way.
    StopWaiting();
    ShowKeys();
    return;
  }
  if (key.empty()) return;
  // BindKey needs waitingFor, so the wait ends after it; ShowKeys comes last to replace the prompt
  // with the new caption.
  GameSettingsMgr::Instance()->BindKey(waitingFor, std::string(key));
  MusicMgr::Instance()->PlaySound("气泡_1", false, false);
  StopWaiting();
  ShowKeys();
}

void OptionsPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  bool pad = false;
  if (const BindableControl* c = ControlOfButton(btnName, pad)) {
    // Worked out before StopWaiting clears the state it compares. A second click on the same
    // button only cancels, while a click on the pad button of a control whose key button waits
    // moves the wait there.
    const bool again = waitingFor == c->control && waitingForPad == pad;
    StopWaiting();
    if (!again) {
      waitingFor = c->control;
      waitingForPad = pad;
    }
    ShowKeys();
  } else if (btnName == "btnResetKeys") {
    // Ends a wait first, or ShowKeys would still draw its prompt among the restored captions.
    StopWaiting();
    GameSettingsMgr::Instance()->ResetBindings();
    ShowKeys();
  } else if (btnName == "btnClose") {
    UIMgr::Instance()->HidePanel<OptionsPanel>();
    // Only the settings have to be shown again; the pause screen was never hidden.
    if (opener_ == Opener::Settings) UIMgr::Instance()->ShowPanel<SettingPanel>(E_UILayer::Top);
  }
}

void OptionsPanel::ToggleValueChange(const std::string& togName, bool value) {
  MusicMgr::Instance()->PlaySound("气泡_1", false, false);
  if (togName == "togFullScreen") GameSettingsMgr::Instance()->ChangeFullScreen(value);
  else if (togName == "togLargeText") GameSettingsMgr::Instance()->ChangeLargeText(value);
}

void OptionsPanel::DropDownValueChange(const std::string& dropDownName, int value) {
  // The range check keeps the index inside kLanguages, which has two entries.
  if (dropDownName == "dropDownLanguage" && value >= 0 && value < 2)
    GameSettingsMgr::Instance()->ChangeLanguage(std::string(kLanguages[value]));
}
