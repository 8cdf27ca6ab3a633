#pragma once
// Renders one voice (an effect layer or a note) into a buffer.
#include "AudioBuffer.hpp"
#include "VoiceParams.hpp"

namespace synth {

struct VoiceCall {
  double start = 0;     // seconds into the buffer
  double gate = 0.2;    // seconds the gate stays open; the release follows
  float frequency = 0;  // Hz of a note; 0 keeps the voice's own frequency curve
  float gain = 1;
  float pan = 0;  // added to the voice's pan
};

// Seconds from the start of the voice to the end of its release.
double VoiceLength(const VoiceParams& voice, double gate);

// Adds the voice to `out`. With `wrap` what runs past the end goes on at the start, so loops
// join without a seam; without it, it is cut.
void RenderVoice(const VoiceParams& voice, const VoiceCall& call, AudioBuffer& out, bool wrap);

}  // namespace synth
