/*
 * Copies optional members of a JSON object into variables that already hold their defaults. A
 * reader returns true when its member is absent or valid; otherwise Fail stores the member's path
 * and the reason, so callers can chain calls with || and stop at the first problem. Call Only
 * first: Has is false for a value that is not an object, and the readers would then accept it
 * silently.
 */
#include "JsonFields.hpp"

#include <algorithm>

namespace synth {

// Keeps references to `object` and `error`, so both must outlive the reader.
JsonFields::JsonFields(const nlohmann::json& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error) {}

bool JsonFields::Only(std::initializer_list<std::string_view> names) {
  if (!object_.is_object()) {
    error_ = where_ + ": expected an object";
    return false;
  }
  for (const auto& [key, value] : object_.items())
    if (std::find(names.begin(), names.end(), key) == names.end()) return Fail(key, "unknown member");
  return true;
}

bool JsonFields::Number(std::string_view name, double& out, double min, double max) {
  if (!Has(name)) return true;
  const auto& v = object_.at(name);
  if (!v.is_number()) return Fail(name, "expected a number");
  double d = v.get<double>();
  if (d < min || d > max) return Fail(name, "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
  out = d;
  return true;
}

bool JsonFields::Number(std::string_view name, float& out, float min, float max) {
  // Starting from `out` means an absent member writes the same value back.
  double d = out;
  if (!Number(name, d, min, max)) return false;
  out = static_cast<float>(d);
  return true;
}

bool JsonFields::Whole(std::string_view name, int& out, int min, int max) {
  if (!Has(name)) return true;
  const auto& v = object_.at(name);
  // Refuses 2.0 as well, because the JSON library stores it as floating point.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
    return Fail(name, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  out = v.get<int>();
  return true;
}

bool JsonFields::Flag(std::string_view name, bool& out) {
  if (!Has(name)) return true;
  if (!object_.at(name).is_boolean()) return Fail(name, "expected true or false");
  out = object_.at(name).get<bool>();
  return true;
}

bool JsonFields::Text(std::string_view name, std::string& out) {
  if (!Has(name)) return true;
  if (!object_.at(name).is_string()) return Fail(name, "expected a string");
  out = object_.at(name).get<std::string>();
  return true;
}

bool JsonFields::Fail(std::string_view name, std::string_view what) {
  error_ = Where(name) + ": " + std::string(what);
  return false;
}

}  // namespace synth
