#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "framework/json/JsonField.hpp"

// One level of the "SceneInfos" table.
struct SceneInfo {
  std::int32_t Id = 0;
  std::optional<std::string> Name;  // the level's scene
  float ShiYiValue = 0;             // urge value that fails the level
  float Speed = 0;                  // urge gained per second
  std::optional<std::string> Dp;    // title line
  std::optional<std::string> WinDp;
  std::optional<std::string> FailDp;
  std::int32_t NextId = 0;  // negative: the last level
  std::optional<std::string> MusicRes;
  std::optional<std::string> ParticleRes;
  std::int32_t InitStatus = 0;  // 1: unlocked from the start

  static constexpr auto JsonFields = std::make_tuple(
      JsonField{"Id", &SceneInfo::Id}, JsonField{"Name", &SceneInfo::Name}, JsonField{"ShiYiValue", &SceneInfo::ShiYiValue},
      JsonField{"Speed", &SceneInfo::Speed}, JsonField{"Dp", &SceneInfo::Dp}, JsonField{"WinDp", &SceneInfo::WinDp},
      JsonField{"FailDp", &SceneInfo::FailDp}, JsonField{"NextId", &SceneInfo::NextId},
      JsonField{"MusicRes", &SceneInfo::MusicRes}, JsonField{"ParticleRes", &SceneInfo::ParticleRes},
      JsonField{"InitStatus", &SceneInfo::InitStatus});
};
