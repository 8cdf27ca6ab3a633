#pragma once
#include <tuple>

#include "framework/json/JsonField.hpp"

// Base of the HUD's threshold records: the entry applies to urge fractions above Value.
struct ExInfo {
  float Value = 0;

  static constexpr auto JsonFields = std::make_tuple(JsonField{"Value", &ExInfo::Value});
};
