/*
 * Computes a note's level from the time alone, keeping no state between calls; Safe supplies the
 * non-zero times that the divisions need.
 */
#include "Envelope.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

float HeldLevel(const Envelope& e, float t) {
  if (t < e.attack) {
    float x = std::sin(0.5f * std::numbers::pi_v<float> * t / e.attack);
    return x * x;
  }
  float x = (t - e.attack) / e.decay;
  // exp(-4.6) is about 0.01, so 1 % of the fall is left after `decay` seconds.
  return e.sustain + (1.0f - e.sustain) * std::exp(-4.6f * x);
}

}  // namespace

float Envelope::At(float t, float gate) const {
  if (t < 0) return 0;
  if (t <= gate) return HeldLevel(*this, t);
  float x = (t - gate) / release;
  if (x >= 1) return 0;
  float fall = 1.0f - x;
  // Falling from the level held at the gate's end avoids a jump when a note is released during its
  // attack.
  return HeldLevel(*this, gate) * fall * fall;
}

Envelope Envelope::Safe() const {
  Envelope e = *this;
  e.attack = std::max(e.attack, 0.002f);
  e.decay = std::max(e.decay, 0.001f);
  e.sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  e.release = std::max(e.release, 0.005f);
  return e;
}

}  // namespace synth
