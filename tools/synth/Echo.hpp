#pragma once
// A feedback delay whose repeats grow darker, like a room's slap-back.
#include "AudioBuffer.hpp"

namespace synth {

struct Echo {
  float delay = 0.18f;    // seconds
  float feedback = 0.3f;  // 0..0.95
  float mix = 0.25f;      // level of the repeats
  float damp = 0.3f;      // 0 bright .. 1 dark repeats

  void Apply(AudioBuffer& buffer) const;
  double Tail() const;  // seconds until the repeats have died away
};

}  // namespace synth
