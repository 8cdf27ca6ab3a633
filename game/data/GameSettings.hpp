#pragma once
#include <string>
#include <tuple>

#include "framework/json/JsonField.hpp"
#include "framework/json/OrderedDict.hpp"

// The player's further settings, stored as "GameSettings" beside MusicData and PlayerData (whose
// files keep their own fields only).
struct GameSettings {
  std::string Language;  // "zh" or "en"; empty until the first launch chose one
  bool FullScreen = false;
  bool LargeText = false;
  // Control name ("btnJump") -> the key or pad key the player bound to it; a control not
  // listed keeps the keys its panel gives it.
  OrderedDict<std::string, std::string> Keys;
  OrderedDict<std::string, std::string> PadKeys;

  static constexpr auto JsonFields =
      std::make_tuple(JsonField{"Language", &GameSettings::Language}, JsonField{"FullScreen", &GameSettings::FullScreen},
                      JsonField{"LargeText", &GameSettings::LargeText}, JsonField{"Keys", &GameSettings::Keys},
                      JsonField{"PadKeys", &GameSettings::PadKeys});
};
