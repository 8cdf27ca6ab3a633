/*
 * Finishes a mix by changing its samples in place. TrimSilence is the step that shortens the
 * buffer, so a fade made before it can lose its end. Loudness, Normalise and TrimSilence first
 * measure the whole buffer and then act on it, so a later change of level undoes what they set.
 */
#include "Mastering.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Biquad.hpp"

namespace synth {
namespace {

void Filter(AudioBuffer& buffer, FilterKind kind, float frequency) {
  for (int c = 0; c < buffer.channels; ++c) {
    // One filter per channel, because the history must come from the same channel and not from the
    // interleaved neighbour.
    Biquad f;
    f.Set(kind, frequency, 0.707f, static_cast<float>(buffer.sampleRate));
    for (size_t i = 0; i < buffer.frames(); ++i) buffer.at(i, c) = f.Process(buffer.at(i, c));
  }
}

}  // namespace

void ApplyLooped(AudioBuffer& buffer, const std::function<void(AudioBuffer&)>& effect) {
  AudioBuffer twice = buffer;
  twice.samples.insert(twice.samples.end(), buffer.samples.begin(), buffer.samples.end());
  effect(twice);
  // `effect` must keep the length of `twice`, since everything after the first copy is written
  // over `buffer`. Just one earlier pass is heard, so a tail longer than the loop is cut to that.
  std::copy(twice.samples.begin() + static_cast<long>(buffer.samples.size()), twice.samples.end(), buffer.samples.begin());
}

void HighPass(AudioBuffer& buffer, float frequency) { Filter(buffer, FilterKind::HighPass, frequency); }

void LowPass(AudioBuffer& buffer, float frequency) { Filter(buffer, FilterKind::LowPass, frequency); }

void TrimSilence(AudioBuffer& buffer, float threshold) {
  const float limit = Peak(buffer) * threshold;
  size_t last = 0;
  for (size_t i = 0; i < buffer.samples.size(); ++i)
    if (std::fabs(buffer.samples[i]) > limit) last = i;
  // `last` counts samples: in stereo, 9 lies in frame 4, so 5 frames stay. Complete silence leaves
  // `last` at 0 and keeps one frame.
  size_t frames = std::min(buffer.frames(), last / buffer.channels + 1);
  buffer.samples.resize(frames * buffer.channels);
}

void FadeEdges(AudioBuffer& buffer, double fadeIn, double fadeOut) {
  const size_t frames = buffer.frames();
  const size_t in = std::min(frames, static_cast<size_t>(fadeIn * buffer.sampleRate));
  const size_t out = std::min(frames, static_cast<size_t>(fadeOut * buffer.sampleRate));
  for (size_t i = 0; i < frames; ++i) {
    float g = 1;
    if (i < in) g *= static_cast<float>(i) / in;
    // A fade of 4 frames ends with gains 0.75, 0.5, 0.25 and 0. With a length of 0 the condition
    // never holds, so nothing divides by zero. Where both fades overlap in a short sound, their
    // gains multiply.
    if (frames - i <= out) g *= static_cast<float>(frames - 1 - i) / out;
    if (g >= 1) continue;
    for (int c = 0; c < buffer.channels; ++c) buffer.at(i, c) *= g;
  }
}

void Loudness(AudioBuffer& buffer, float rmsDb, float ceiling) {
  double sum = 0;
  for (float v : buffer.samples) sum += static_cast<double>(v) * v;
  if (sum <= 0) return;
  const double rms = std::sqrt(sum / buffer.samples.size());
  // For -20 dB the target is 0.1, so a measured level of 0.05 gives a gain of 2. The level is
  // taken before limiting, which can lower the final one.
  const float gain = static_cast<float>(std::pow(10.0, rmsDb / 20.0) / rms);
  const size_t frames = buffer.frames();
  const size_t ahead = static_cast<size_t>(0.002 * buffer.sampleRate);
  // Gain each frame needs, then the least over the look-ahead, eased in and let go slowly.
  std::vector<float> need(frames, 1.0f);
  for (size_t i = 0; i < frames; ++i) {
    float peak = 0;
    // The loudest channel decides for the whole frame, so limiting does not shift the stereo
    // balance.
    for (int c = 0; c < buffer.channels; ++c) peak = std::max(peak, std::fabs(buffer.at(i, c) * gain));
    if (peak > ceiling) need[i] = ceiling / peak;
  }
  const float recover = 1.0f / (0.08f * buffer.sampleRate);
  float current = 1.0f;
  for (size_t i = 0; i < frames; ++i) {
    float target = 1.0f;
    for (size_t k = i; k < std::min(frames, i + 2 * ahead); ++k) target = std::min(target, need[k]);
    // At 44100 Hz `ahead` is 88, so each frame closes 3/88 of the gap. A peak is seen up to 175
    // frames early, which leaves about 0.2 % of the gap when it arrives; the clamp below catches
    // that rest. Recovery is linear, 80 ms for a full 0 to 1.
    if (target < current) current += (target - current) * 3.0f / static_cast<float>(ahead);
    else current = std::min(target, current + recover);
    for (int c = 0; c < buffer.channels; ++c) buffer.at(i, c) = std::clamp(buffer.at(i, c) * gain * current, -ceiling, ceiling);
  }
}

float Peak(const AudioBuffer& buffer) {
  float peak = 0;
  for (float s : buffer.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Normalise(AudioBuffer& buffer, float peak) {
  float now = Peak(buffer);
  // Near-silence is left alone, as the division would otherwise give a huge or infinite gain.
  if (now <= 1e-9f) return;
  float g = peak / now;
  for (float& s : buffer.samples) s *= g;
}

}  // namespace synth
