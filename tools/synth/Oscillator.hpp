#pragma once
// One waveform at a changing frequency. Square and saw are band-limited (polyBLEP) so high
// notes do not turn harsh.
#include <cstdint>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

class Oscillator {
 public:
  Oscillator(Wave wave, float duty, float phase, uint32_t seed);
  // The next sample for `frequency` Hz at `sampleRate`.
  float Next(float frequency, float sampleRate);

 private:
  float Noise();
  Wave wave_;
  float duty_;
  double phase_;  // 0..1
  uint32_t state_;
};

}  // namespace synth
