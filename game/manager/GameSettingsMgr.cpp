#include "manager/GameSettingsMgr.hpp"

#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Display.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "framework/json/JsonMgr.hpp"

namespace {

bool IsBindable(std::string_view control) {
  for (const BindableControl& c : kBindableControls)
    if (control == c.control) return true;
  return false;
}

// The dictionary without the entries holding `key`.
OrderedDict<std::string, std::string> Without(const OrderedDict<std::string, std::string>& dict, const std::string& key) {
  OrderedDict<std::string, std::string> kept;
  for (const auto& [control, bound] : dict)
    if (bound != key) kept.Add(control, bound);
  return kept;
}

}  // namespace

GameSettingsMgr::GameSettingsMgr() {
  settings = JsonMgr::Instance()->LoadData<GameSettings>("GameSettings", JsonType::Mapper);
  // Bindings that name no known control or key are dropped, not kept to fail later.
  for (bool pad : {false, true}) {
    auto& dict = pad ? settings.PadKeys : settings.Keys;
    OrderedDict<std::string, std::string> kept;
    for (const auto& [control, key] : dict)
      if (IsBindable(control) && eng::Input::IsKnownKey(key) && eng::Input::IsPadKey(key) == pad) kept.Add(control, key);
    dict = std::move(kept);
  }
  if (!eng::texts::IsLanguage(settings.Language)) {
    // A first launch: the system's language in a window; a headless run stays deterministic.
    settings.Language = eng::display::HasWindow() ? eng::texts::SystemLanguage() : std::string(eng::texts::kChinese);
  }
  if (!eng::texts::SetLanguage(settings.Language)) settings.Language = eng::texts::Language();
  // --fullscreen fills the screen for this run whatever is saved; the saved wish only adds to it.
  if (settings.FullScreen) eng::display::SetFullscreen(true);
  eng::display::SetFullscreenListener([this](bool on) {
    if (settings.FullScreen == on) return;
    settings.FullScreen = on;
    SaveData();
  });
  ApplyLargeText();
  SaveData();
}

void GameSettingsMgr::SaveData() { JsonMgr::Instance()->SaveData(settings, "GameSettings", JsonType::Mapper); }

void GameSettingsMgr::ApplyLargeText() const { eng::TextGraphic::SetLargeTextScale(settings.LargeText ? kLargeTextScale : 1.0f); }

void GameSettingsMgr::ChangeLanguage(const std::string& code) {
  if (!eng::texts::SetLanguage(code)) return;
  settings.Language = code;
  SaveData();
}

void GameSettingsMgr::ChangeFullScreen(bool on) {
  eng::display::SetFullscreen(on);  // its listener saves a change
  if (settings.FullScreen == on) return;
  // A window that refused: the wish is saved all the same, for the next start.
  settings.FullScreen = on;
  SaveData();
}

void GameSettingsMgr::ChangeLargeText(bool on) {
  settings.LargeText = on;
  SaveData();
  ApplyLargeText();
}

void GameSettingsMgr::BindKey(const std::string& control, const std::string& key) {
  if (!IsBindable(control) || !eng::Input::IsKnownKey(key)) return;
  auto& dict = eng::Input::IsPadKey(key) ? settings.PadKeys : settings.Keys;
  dict = Without(dict, key);
  dict[control] = key;
  ++bindingsGeneration;
  SaveData();
}

void GameSettingsMgr::ResetBindings() {
  settings.Keys = {};
  settings.PadKeys = {};
  ++bindingsGeneration;
  SaveData();
}

const std::string* GameSettingsMgr::BoundKey(std::string_view control, bool pad) const {
  return (pad ? settings.PadKeys : settings.Keys).Find(std::string(control));
}
