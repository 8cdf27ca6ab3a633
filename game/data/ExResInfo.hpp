#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "data/ExInfo.hpp"

// The fields every threshold table shares: an entry number and a label (both only for the
// table's author) and the resource path of the sprite the entry selects.
struct ExResInfo : ExInfo {
  std::int32_t Id = 0;
  std::optional<std::string> Name;
  std::optional<std::string> Res;

  static constexpr auto JsonFields = std::tuple_cat(
      ExInfo::JsonFields,
      std::make_tuple(JsonField{"Id", &ExResInfo::Id}, JsonField{"Name", &ExResInfo::Name}, JsonField{"Res", &ExResInfo::Res}));
};
