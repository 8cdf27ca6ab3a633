#pragma once
// A value over time: a constant, or breakpoints [[t, v], ...] joined by straight lines (or by
// a constant ratio, for frequencies). Before the first point and after the last it holds.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace synth {

class Curve {
 public:
  Curve() = default;
  explicit Curve(float constant) : points_{{0.0f, constant}} {}

  // A number or a list of [time, value] pairs with rising times. `geometric` interpolates
  // ratios, which glides pitches evenly; its values must be above 0.
  static bool FromJson(const nlohmann::json& v, bool geometric, Curve& out, std::string& error);

  float At(float t) const;
  bool constant() const { return points_.size() <= 1; }
  float last() const { return points_.empty() ? 0.0f : points_.back().second; }

 private:
  std::vector<std::pair<float, float>> points_;
  bool geometric_ = false;
};

}  // namespace synth
