#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "framework/json/JsonField.hpp"
#include "framework/json/OrderedDict.hpp"

// The player's settings and progress, stored as "PlayerData".
struct PlayerData {
  std::int32_t FramePerSecond = 90;
  bool IsFirst = true;  // the opening story has not been played yet
  // Level Id as decimal text -> may be entered. Absent until the game data manager fills it.
  std::optional<OrderedDict<std::string, bool>> UnLockLevel;

  static constexpr auto JsonFields =
      std::make_tuple(JsonField{"FramePerSecond", &PlayerData::FramePerSecond}, JsonField{"IsFirst", &PlayerData::IsFirst},
                      JsonField{"UnLockLevel", &PlayerData::UnLockLevel});
};
