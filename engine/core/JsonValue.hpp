#pragma once
// Typed reads of values from outside JSON (maps, tilesets, scenes, templates, animations).
// The library's own getters abort on a value of another kind and leave out-of-range numbers
// undefined; these say which key held what instead, so a reader can name the file and the
// place and go on.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// Thrown by the reads below; a reader catches it at its edge and reports it with its place.
class JsonTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "a string", "a number", ... for messages.
std::string JsonKindName(const nlohmann::json& v);

// World coordinates and sizes read from files stay within this many units of the origin:
// far beyond any level, far inside what the physics library and float precision can handle.
inline constexpr double kMaxWorldUnits = 1e6;

// The number as a float: finite and within the float range; false otherwise.
bool ToFiniteFloat(const nlohmann::json& v, float& out);

// `v` as a T (std::string, bool, int, long long, std::uint32_t, float or double); a value of
// another kind, or a number out of T's range, throws JsonTypeError naming `what`.
template <class T>
T JsonAs(const nlohmann::json& v, std::string_view what);

// The value of `key` in an object as a T; `fallback` when the key is missing or null.
template <class T>
T JsonValueOr(const nlohmann::json& object, const char* key, T fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  return JsonAs<T>(*it, std::string("\"") + key + "\"");
}

}  // namespace eng
