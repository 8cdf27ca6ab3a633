/*
 * Produces one sample per call from a phase that runs from 0 to 1 each cycle. Because the phase is
 * carried over, the frequency can change at each call without a break in the wave.
 */
#include "Oscillator.hpp"

#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Smooths the jump of a discontinuity at phase 0, `dt` being the phase step.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// Wraps the start phase, so -0.25 becomes 0.75. A zero seed is replaced because the shifts and
// XORs in Noise would stay at zero for ever.
Oscillator::Oscillator(Wave wave, float duty, float phase, uint32_t seed)
    : wave_(wave), duty_(duty), phase_(phase - std::floor(phase)), state_(seed ? seed : 0x9e3779b9u) {}

float Oscillator::Noise() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Oscillator::Next(float frequency, float sampleRate) {
  const double dt = std::fabs(frequency) / sampleRate;
  const double t = phase_;
  double out = 0;
  switch (wave_) {
    case Wave::Sine: out = std::sin(2.0 * std::numbers::pi * t); break;
    case Wave::Triangle: out = 1.0 - 4.0 * std::fabs(t - 0.5); break;
    case Wave::Saw: out = 2.0 * t - 1.0 - PolyBlep(t, dt); break;
    case Wave::Square: {
      // Phase since the falling edge, wrapped: with duty 0.25, t = 0.3 gives 0.05 and t = 0.1
      // gives 0.85. This lets PolyBlep treat that edge as a jump at 0.
      double falling = t - duty_ + (t < duty_ ? 1.0 : 0.0);
      out = (t < duty_ ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(falling, dt);
      break;
    }
    case Wave::Noise: out = Noise(); break;
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return static_cast<float>(out);
}

}  // namespace synth
