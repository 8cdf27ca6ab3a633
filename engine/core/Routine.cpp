#include "engine/core/Routine.hpp"

#include <exception>
#include <string>

#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  // A failing routine must not take the frame loop down with it.
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("routine failed: ") + e.what());
  } catch (...) {
    LogError("routine failed");
  }
}

detail::WaitAwaiter WaitSeconds(float seconds) {
  float due = Time::time() + seconds;
  return {[due] { return Time::time() >= due; }};
}

detail::WaitAwaiter WaitRealSeconds(float seconds) {
  float due = Time::unscaledTime() + seconds;
  return {[due] { return Time::unscaledTime() >= due; }};
}

}  // namespace eng
