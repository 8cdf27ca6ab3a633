/*
 * Adds a room sound in two passes. The first sends the averaged, scaled-down input through fresh
 * combs and all-passes for each channel and collects the result apart; the second mixes it into
 * the buffer. The buffer keeps its length, so the decay is heard just as far as frames exist for
 * it.
 */
#include "Reverb.hpp"

#include <array>
#include <vector>

namespace synth {
namespace {

constexpr std::array<int, 6> kCombs = {1116, 1188, 1277, 1356, 1422, 1491};  // at 44.1 kHz
constexpr std::array<int, 3> kAllPasses = {556, 441, 341};
constexpr int kSpread = 23;

class Comb {
 public:
  explicit Comb(size_t length) : line_(length, 0.0f) {}
  float Process(float x, float feedback, float damp) {
    float y = line_[at_];
    // The smoothed value goes back into the line while the plain one is returned, so highs fade
    // faster with each round.
    low_ = y * (1.0f - damp) + low_ * damp;
    line_[at_] = x + low_ * feedback;
    at_ = (at_ + 1) % line_.size();
    return y;
  }

 private:
  std::vector<float> line_;
  size_t at_ = 0;
  float low_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : line_(length, 0.0f) {}
  float Process(float x) {
    float delayed = line_[at_];
    line_[at_] = x + delayed * 0.5f;
    at_ = (at_ + 1) % line_.size();
    return delayed - x;
  }

 private:
  std::vector<float> line_;
  size_t at_ = 0;
};

}  // namespace

void Reverb::Apply(AudioBuffer& buffer) const {
  const double scale = buffer.sampleRate / 44100.0;
  // Ranges from 0.7 to 0.98 for `size` 0 to 1; below 1, the combs die away.
  const float feedback = 0.7f + 0.28f * size;
  const size_t frames = buffer.frames();
  // Kept apart because every channel's input reads all channels; mixing early would feed one
  // channel's reverberation into the next.
  std::vector<std::vector<float>> wet(buffer.channels, std::vector<float>(frames, 0.0f));
  for (int c = 0; c < buffer.channels; ++c) {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    // Lengths follow the sample rate to keep the delay times: 1116 becomes 1214 at 48000 Hz.
    // Channel 1 gets 23 more before scaling, which makes the two sides differ.
    for (int n : kCombs) combs.emplace_back(static_cast<size_t>((n + c * kSpread) * scale));
    for (int n : kAllPasses) passes.emplace_back(static_cast<size_t>((n + c * kSpread) * scale));
    for (size_t i = 0; i < frames; ++i) {
      // Both channels feed the room; each hears it from its own spread taps.
      float in = 0;
      for (int k = 0; k < buffer.channels; ++k) in += buffer.at(i, k);
      in *= 0.015f / buffer.channels;
      float y = 0;
      for (Comb& comb : combs) y += comb.Process(in, feedback, damp);
      for (AllPass& pass : passes) y = pass.Process(y);
      wet[c][i] = y;
    }
  }
  for (size_t i = 0; i < frames; ++i) {
    if (buffer.channels == 2) {
      float l = wet[0][i], r = wet[1][i];
      // Width 1 gives a = 1, b = 0 and keeps the sides apart; width 0 gives 0.5 each, the same
      // signal on both.
      float a = 0.5f + 0.5f * width, b = 0.5f - 0.5f * width;
      buffer.at(i, 0) += mix * 3.0f * (a * l + b * r);
      buffer.at(i, 1) += mix * 3.0f * (a * r + b * l);
    } else {
      buffer.at(i, 0) += mix * 3.0f * wet[0][i];
    }
  }
}

double Reverb::Tail() const { return 0.6 + 3.0 * size; }

}  // namespace synth
