/*
 * Checks the range of stored numbers and parses the text behind the mapper's templates. Failures
 * leave as a JsonReadError with an empty position, which the enclosing Read calls fill in through
 * Within.
 */
#include "framework/json/JsonMapper.hpp"

namespace json_detail {

std::int32_t ReadInt(const Json& j) {
  Expect(j.is_number_integer(), "应为整数");
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Non-negative integers parse as unsigned; read as int64, one above 2^63 could wrap negative and
  // pass the range check.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    Expect(v <= static_cast<std::uint64_t>(kMax), "超出32位整数范围");
    return static_cast<std::int32_t>(v);
  }
  const auto v = j.get<std::int64_t>();
  Expect(v >= kMin && v <= kMax, "超出32位整数范围");
  return static_cast<std::int32_t>(v);
}

float ReadFloat(const Json& j) {
  Expect(j.is_number(), "应为数字");
  const double d = j.get<double>();
  // Anything below the midpoint between the largest float and 2^128 rounds to a finite float.
  constexpr double kLimit = 0x1.ffffffp127;
  constexpr float kMax = std::numeric_limits<float>::max();
  Expect(std::isfinite(d) && std::fabs(d) < kLimit, "超出32位浮点范围");
  // Between the largest float and kLimit the result is clamped, as rounding to nearest would give.
  if (std::fabs(d) > kMax) return d > 0 ? kMax : -kMax;
  return static_cast<float>(d);
}

Json Parse(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw JsonReadError("", e.what());
  }
}

}  // namespace json_detail
