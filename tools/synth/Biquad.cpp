/*
 * Turns a filter kind, cutoff and q into the five coefficients that Process applies to each
 * sample. Set leaves the sample history alone, so a running filter can be retuned between samples
 * without restarting from silence.
 */
#include "Biquad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void Biquad::Set(FilterKind kind, float frequency, float q, float sampleRate) {
  if (kind == FilterKind::None) {
    b0_ = 1;
    b1_ = b2_ = a1_ = a2_ = 0;
    return;
  }
  const double f = std::clamp(static_cast<double>(frequency), 10.0, 0.45 * sampleRate);
  const double w = 2.0 * std::numbers::pi * f / sampleRate;
  const double alpha = std::sin(w) / (2.0 * std::max(0.05f, q));
  const double c = std::cos(w);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (kind) {
    case FilterKind::LowPass:
      b0 = b2 = (1 - c) / 2;
      b1 = 1 - c;
      break;
    case FilterKind::HighPass:
      b0 = b2 = (1 + c) / 2;
      b1 = -(1 + c);
      break;
    case FilterKind::BandPass:  // 0 dB at the centre
      b0 = alpha;
      b2 = -alpha;
      break;
    case FilterKind::None: break;
  }
  // Dividing by a0 once here spares Process the division; Process subtracts the a terms, so they
  // keep the signs given below.
  const double a0 = 1 + alpha;
  b0_ = static_cast<float>(b0 / a0);
  b1_ = static_cast<float>(b1 / a0);
  b2_ = static_cast<float>(b2 / a0);
  a1_ = static_cast<float>(-2 * c / a0);
  a2_ = static_cast<float>((1 - alpha) / a0);
}

}  // namespace synth
