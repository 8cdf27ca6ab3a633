/*
 * Reads a curve from JSON and evaluates it by walking the breakpoints in order. FromJson enforces
 * the rising times that this walk relies on and the positive values that ratios need.
 */
#include "Curve.hpp"

#include <cmath>

namespace synth {

bool Curve::FromJson(const nlohmann::json& v, bool geometric, Curve& out, std::string& error) {
  // Built aside so that `out` stays untouched when a check fails.
  Curve curve;
  curve.geometric_ = geometric;
  if (v.is_number()) {
    curve.points_.push_back({0.0f, v.get<float>()});
  } else if (v.is_array() && !v.empty()) {
    for (const auto& p : v) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        return error = "expected [time, value] pairs", false;
      float t = p[0].get<float>();
      // Equal times pass and make a jump: At gives the first value at that instant and the second
      // just after it.
      if (!curve.points_.empty() && t < curve.points_.back().first) return error = "times must rise", false;
      curve.points_.push_back({t, p[1].get<float>()});
    }
  } else {
    return error = "expected a number or a list of [time, value] pairs", false;
  }
  if (geometric)
    for (const auto& [t, value] : curve.points_)
      if (value <= 0) return error = "values must be above 0", false;
  out = std::move(curve);
  return true;
}

float Curve::At(float t) const {
  if (points_.empty()) return 0.0f;
  if (t <= points_.front().first) return points_.front().second;
  for (size_t i = 1; i < points_.size(); ++i) {
    const auto& [t1, v1] = points_[i];
    if (t > t1) continue;
    const auto& [t0, v0] = points_[i - 1];
    float x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    return geometric_ ? v0 * std::pow(v1 / v0, x) : v0 + (v1 - v0) * x;
  }
  return points_.back().second;
}

}  // namespace synth
