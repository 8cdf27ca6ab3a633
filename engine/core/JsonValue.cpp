/*
 * Converts JSON values to C++ types strictly: a wrong kind or a number outside the target's range
 * throws JsonTypeError instead of being converted. The JsonAs specialisations test the kind first,
 * so Refuse can name the key, the wanted kind and the found one. Integer reads share WholeNumber;
 * the float read uses ToFiniteFloat, which returns false rather than throwing.
 */
#include "engine/core/JsonValue.hpp"

#include <cmath>

namespace eng {

std::string JsonKindName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::binary: return "binary data";
    case nlohmann::json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating numbers all land here.
    default: return "a number";
  }
}

bool ToFiniteFloat(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Must come before the cast, since converting a double beyond float's range is undefined; 1e39
  // is refused and `out` stays untouched.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

namespace {

[[noreturn]] void Refuse(std::string_view what, const char* wanted, const nlohmann::json& v) {
  throw JsonTypeError(std::string(what) + " must be " + wanted + ", not " + JsonKindName(v));
}

template <class I>
I WholeNumber(const nlohmann::json& v, std::string_view what) {
  // Goes by how the number is stored, not by its value: 3.0 is a float and is refused.
  if (!v.is_number_integer()) Refuse(what, "a whole number", v);
  // Read as unsigned so that a value above the signed 64-bit maximum can't turn negative. For int,
  // 2147483648 exceeds 2147483647 and throws.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
      throw JsonTypeError(std::string(what) + " is out of range");
    return static_cast<I>(u);
  }
  const auto s = v.get<std::int64_t>();
  // Negatives meant for an unsigned type fail here: the minimum of std::uint32_t is 0, so -1
  // throws.
  if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
      (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
    throw JsonTypeError(std::string(what) + " is out of range");
  return static_cast<I>(s);
}

}  // namespace

template <>
std::string JsonAs<std::string>(const nlohmann::json& v, std::string_view what) {
  if (!v.is_string()) Refuse(what, "a string", v);
  return v.get<std::string>();
}
template <>
bool JsonAs<bool>(const nlohmann::json& v, std::string_view what) {
  if (!v.is_boolean()) Refuse(what, "true or false", v);
  return v.get<bool>();
}
template <>
int JsonAs<int>(const nlohmann::json& v, std::string_view what) {
  return WholeNumber<int>(v, what);
}
template <>
long long JsonAs<long long>(const nlohmann::json& v, std::string_view what) {
  return WholeNumber<long long>(v, what);
}
template <>
std::uint32_t JsonAs<std::uint32_t>(const nlohmann::json& v, std::string_view what) {
  return WholeNumber<std::uint32_t>(v, what);
}
template <>
float JsonAs<float>(const nlohmann::json& v, std::string_view what) {
  float f = 0;
  if (!v.is_number()) Refuse(what, "a number", v);
  if (!ToFiniteFloat(v, f)) throw JsonTypeError(std::string(what) + " is out of range");
  return f;
}
template <>
double JsonAs<double>(const nlohmann::json& v, std::string_view what) {
  if (!v.is_number()) Refuse(what, "a number", v);
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw JsonTypeError(std::string(what) + " is out of range");
  return d;
}

}  // namespace eng
