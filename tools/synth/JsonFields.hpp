#pragma once
// Reads the members of one JSON object of a sound source, and reports the first member that
// is unknown or of the wrong kind by name, so typos in sources do not pass silently.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace synth {

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string where, std::string& error);

  // False (with the error set) when `object` is not an object or has a member not listed.
  bool Only(std::initializer_list<std::string_view> names);
  bool Has(std::string_view name) const { return object_.is_object() && object_.contains(name); }
  const nlohmann::json& operator[](std::string_view name) const { return object_.at(name); }

  // Each leaves `out` as it is when the member is absent.
  bool Number(std::string_view name, float& out, float min, float max);
  bool Number(std::string_view name, double& out, double min, double max);
  bool Whole(std::string_view name, int& out, int min, int max);
  bool Flag(std::string_view name, bool& out);
  bool Text(std::string_view name, std::string& out);

  bool Fail(std::string_view name, std::string_view what);
  std::string Where(std::string_view name) const { return where_ + "." + std::string(name); }

 private:
  const nlohmann::json& object_;
  std::string where_;
  std::string& error_;
};

}  // namespace synth
