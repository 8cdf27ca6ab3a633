#pragma once
// A small room: parallel damped combs, then all-passes, per channel with spread lengths.
#include "AudioBuffer.hpp"

namespace synth {

struct Reverb {
  float size = 0.5f;   // 0..1, room size (decay time)
  float damp = 0.4f;   // 0 bright .. 1 dark
  float mix = 0.2f;    // level of the reverberation
  float width = 1.0f;  // 0 mono .. 1 wide (stereo buffers)

  void Apply(AudioBuffer& buffer) const;
  double Tail() const;
};

}  // namespace synth
