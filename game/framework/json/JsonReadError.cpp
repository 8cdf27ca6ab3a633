/*
 * Builds the error text as "position: problem" and extends the position while the error travels
 * outwards.
 */
#include "framework/json/JsonReadError.hpp"

#include <utility>

namespace {
std::string Describe(const std::string& where, const std::string& problem) {
  return where.empty() ? problem : where + ": " + problem;
}
}  // namespace

JsonReadError::JsonReadError(std::string where_, std::string problem_)
    : std::runtime_error(Describe(where_, problem_)), where(std::move(where_)), problem(std::move(problem_)) {}

JsonReadError JsonReadError::Within(const std::string& segment) const {
  if (where.empty()) return JsonReadError(segment, problem);
  // "Value" within "[2]" gives "[2].Value"; "[2]" within "list" gives "list[2]", with no dot.
  const bool index = where.front() == '[';
  return JsonReadError(segment + (index ? "" : ".") + where, problem);
}
