#pragma once
// The general object mapper: records (by their JsonFields table), lists, dictionaries with
// string keys, strings that may be absent, bools, 32-bit integers and floats.
//
// Reading starts from a default-constructed value, so a missing key keeps its default and
// keys that name no field are skipped. null leaves an optional absent; on any other kind of
// value it keeps the default, as a missing key would. A value of the wrong kind throws
// JsonReadError naming where it sits.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/json/JsonField.hpp"
#include "framework/json/JsonReadError.hpp"
#include "framework/json/JsonWriter.hpp"
#include "framework/json/OrderedDict.hpp"

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class U>
struct IsVector<std::vector<U>> : std::true_type {};
template <class T>
struct IsStringDict : std::false_type {};
template <class U>
struct IsStringDict<OrderedDict<std::string, U>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
void Write(JsonWriter& w, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    w.Int(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(v);
  } else if constexpr (IsOptional<T>::value) {
    if (v) Write(w, *v);
    else w.Null();
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& e : v) Write(w, e);
    w.EndArray();
  } else if constexpr (IsStringDict<T>::value) {
    w.BeginObject();
    for (const auto& [key, value] : v) {
      w.Key(key);
      Write(w, value);
    }
    w.EndObject();
  } else if constexpr (JsonRecord<T>) {
    w.BeginObject();
    std::apply([&](const auto&... f) { ((w.Key(f.name), Write(w, v.*(f.member))), ...); }, T::JsonFields);
    w.EndObject();
  } else {
    static_assert(kUnsupported<T>, "type has no JSON form");
  }
}

using Json = nlohmann::ordered_json;

inline void Expect(bool ok, const char* problem) {
  if (!ok) throw JsonReadError("", problem);
}

std::int32_t ReadInt(const Json& j);
float ReadFloat(const Json& j);

template <class T>
void Read(const Json& j, T& out) {
  if (j.is_null()) {
    if constexpr (IsOptional<T>::value) out.reset();
    return;
  }
  if constexpr (std::is_same_v<T, bool>) {
    Expect(j.is_boolean(), "应为布尔值");
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    out = ReadInt(j);
  } else if constexpr (std::is_same_v<T, float>) {
    out = ReadFloat(j);
  } else if constexpr (std::is_same_v<T, std::string>) {
    Expect(j.is_string(), "应为字符串");
    out = j.get_ref<const std::string&>();
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type value{};
    Read(j, value);
    out = std::move(value);
  } else if constexpr (IsVector<T>::value) {
    Expect(j.is_array(), "应为数组");
    T list;
    list.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type e{};
      try {
        Read(j[i], e);
      } catch (const JsonReadError& err) {
        std::string index = std::to_string(i);  // built in steps: GCC 12 warns wrongly on "[" + ...
        throw err.Within(index.insert(0, 1, '[') + ']');
      }
      list.push_back(std::move(e));
    }
    out = std::move(list);
  } else if constexpr (IsStringDict<T>::value) {
    Expect(j.is_object(), "应为对象");
    T dict;
    for (const auto& [key, value] : j.items()) {
      try {
        Read(value, dict[key]);
      } catch (const JsonReadError& err) {
        throw err.Within(key);
      }
    }
    out = std::move(dict);
  } else if constexpr (JsonRecord<T>) {
    Expect(j.is_object(), "应为对象");
    const auto readField = [&](const auto& f) {
      auto it = j.find(f.name);
      if (it == j.end()) return;
      try {
        Read(*it, out.*(f.member));
      } catch (const JsonReadError& err) {
        throw err.Within(std::string(f.name));
      }
    };
    std::apply([&](const auto&... f) { (readField(f), ...); }, T::JsonFields);
  } else {
    static_assert(kUnsupported<T>, "type has no JSON form");
  }
}

Json Parse(std::string_view text);

}  // namespace json_detail

class JsonMapper {
 public:
  template <class T>
  static std::string ToJson(const T& data) {
    JsonWriter w;
    json_detail::Write(w, data);
    return w.Text();
  }

  // Throws JsonReadError when the text is not JSON or does not fit T.
  template <class T>
  static T FromJson(std::string_view text) {
    T result{};
    json_detail::Read(json_detail::Parse(text), result);
    return result;
  }
};
