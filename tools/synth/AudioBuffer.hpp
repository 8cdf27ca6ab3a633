/*
 * Stores a sound as one flat vector in frame order and derives frame count and duration from its
 * size.
 */
#pragma once
// Interleaved float samples, -1..1 nominal.
#include <cstddef>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

struct AudioBuffer {
  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<float> samples;

  AudioBuffer() = default;
  AudioBuffer(int channelCount, size_t frameCount) : channels(channelCount), samples(frameCount * channelCount) {}
  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return static_cast<double>(frames()) / sampleRate; }
  // Nothing checks the range; in stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
  float& at(size_t frame, int channel) { return samples[frame * channels + channel]; }
};

}  // namespace synth
