/*
 * Advances the bound run's clock once per frame, keeping scaled and real time side by side.
 */
#include "engine/time/Time.hpp"

namespace eng {

void Time::BeginFrame(float unscaledDt) {
  State& s = st();
  s.unscaledDeltaTime = unscaledDt;
  s.unscaledTime += unscaledDt;
  s.deltaTime = unscaledDt * s.timeScale;
  s.time += s.deltaTime;
  ++s.frameCount;
}

void Time::Reset() { st() = State{}; }

}  // namespace eng
