/*
 * Pairs a volume with an on/off switch for music and for sound, so muting keeps the chosen volume.
 * A new record starts at 0.7 with both on.
 */
#pragma once
#include <tuple>

#include "framework/json/JsonField.hpp"

// Audio settings, stored as "MusicData".
struct MusicData {
  float MusicValue = 0.7f;
  bool MusicIsOpen = true;
  float SoundValue = 0.7f;
  bool SoundIsOpen = true;

  static constexpr auto JsonFields =
      std::make_tuple(JsonField{"MusicValue", &MusicData::MusicValue}, JsonField{"MusicIsOpen", &MusicData::MusicIsOpen},
                      JsonField{"SoundValue", &MusicData::SoundValue}, JsonField{"SoundIsOpen", &MusicData::SoundIsOpen});
};
