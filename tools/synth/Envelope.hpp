#pragma once
// Attack, decay, sustain, release. The attack is an S-curve and the release ends with zero
// slope, so notes start and stop without clicks.

namespace synth {

struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.1f;     // seconds to fall (most of the way) to the sustain level
  float sustain = 0.8f;   // level, 0..1
  float release = 0.08f;  // seconds after the gate closes

  // Level at `t` seconds after the start of a note whose gate stays open for `gate` seconds.
  float At(float t, float gate) const;
  // Shortest times that stay click-free.
  Envelope Safe() const;
};

}  // namespace synth
