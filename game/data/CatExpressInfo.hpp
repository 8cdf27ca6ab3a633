#pragma once
#include <cstdint>
#include <tuple>

#include "data/ExResInfo.hpp"

// One picture of the cat's head in the HUD.
struct CatExpressInfo : ExResInfo {
  std::int32_t Flag = 0;  // 1: used in the special status, 0: otherwise; other values never match

  static constexpr auto JsonFields =
      std::tuple_cat(ExResInfo::JsonFields, std::make_tuple(JsonField{"Flag", &CatExpressInfo::Flag}));
};
