#pragma once
// The last steps before a sound is written: filters over the whole mix, trimming, fades and
// peak normalisation.
#include <functional>

#include "AudioBuffer.hpp"

namespace synth {

// Runs `effect` as if the buffer repeated for ever: over two copies, keeping the second, so
// tails of the end reach into the start and the loop point has no seam.
void ApplyLooped(AudioBuffer& buffer, const std::function<void(AudioBuffer&)>& effect);

void HighPass(AudioBuffer& buffer, float frequency);  // removes offset and rumble
void LowPass(AudioBuffer& buffer, float frequency);

// Cuts the end once it stays below `threshold` of the peak.
void TrimSilence(AudioBuffer& buffer, float threshold);
void FadeEdges(AudioBuffer& buffer, double fadeIn, double fadeOut);
// Scales to `rmsDb` (dB below full scale), holding peaks to `ceiling` with a smooth
// look-ahead limiter; keeps loops of percussive and of soft instruments equally loud.
void Loudness(AudioBuffer& buffer, float rmsDb, float ceiling);
// Scales so the largest sample is `peak` (silence stays silence).
void Normalise(AudioBuffer& buffer, float peak);
float Peak(const AudioBuffer& buffer);

}  // namespace synth
