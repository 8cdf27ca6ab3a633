#pragma once
// Second-order filter (the usual cookbook low-pass, high-pass and band-pass).

namespace synth {

enum class FilterKind { None, LowPass, HighPass, BandPass };

class Biquad {
 public:
  // `frequency` is kept below the Nyquist limit; `q` 0.707 is flat.
  void Set(FilterKind kind, float frequency, float q, float sampleRate);
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth
