#pragma once
// How a level editor can offer a component field as a custom property: its kind and the value
// a fresh component holds. Vectors are offered as their numbers, "field[0]", "field[1]"...,
// which the map reader joins again, and lists of single values by their first item; what no
// property can hold (assets, lists of vectors, other structures) is not offered.
#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace eng {

struct FieldShape {
  std::string kind;  // "bool", "int", "float", "string", "color", "object"; empty: not offered
  Json value;        // for a vector: the list of its numbers
};

namespace detail {
// A float as the double with the same shortest decimal form, so 0.7f is offered as 0.7.
inline double ShortestDouble(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double out = value;
  if (ec == std::errc()) std::from_chars(buf, end, out);
  return out;
}
// Enumerations read from a plain number (not those with a codec of their own, read by name).
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
concept NumberedEnum = std::is_enum_v<T> && requires {
  FieldCodec<T>::kNumbered;
};
}  // namespace detail

// Tiled writes colours as #AARRGGBB.
std::string EditorColor(const Color& c);

template <class F>
FieldShape DescribeField(const F& value) {
  if constexpr (std::is_same_v<F, bool>) {
    return {"bool", value};
  } else if constexpr (std::is_integral_v<F>) {
    return {"int", static_cast<long long>(value)};
  } else if constexpr (detail::NumberedEnum<F>) {
    return {"int", static_cast<long long>(value)};
  } else if constexpr (std::is_floating_point_v<F>) {
    return {"float", detail::ShortestDouble(static_cast<float>(value))};
  } else if constexpr (std::is_same_v<F, std::string>) {
    return {"string", value};
  } else if constexpr (std::is_same_v<F, Color>) {
    return {"color", EditorColor(value)};
  } else if constexpr (std::is_same_v<F, Vec2>) {
    return {"float", Json::array({detail::ShortestDouble(value.x), detail::ShortestDouble(value.y)})};
  } else if constexpr (std::is_same_v<F, Vec3>) {
    return {"float",
            Json::array({detail::ShortestDouble(value.x), detail::ShortestDouble(value.y), detail::ShortestDouble(value.z)})};
  } else if constexpr (detail::IsRef<F>::value) {
    return {"object", 0};  // a reference to another object of the map, by its id
  } else if constexpr (detail::IsVector<F>::value) {
    // A list of single values is offered by its first item, "field[0]"; more are added alike.
    FieldShape item = DescribeField(typename F::value_type{});
    if (item.kind.empty() || item.value.is_array()) return {};
    return {item.kind, Json::array({item.value})};
  } else {
    return {};
  }
}

}  // namespace eng
