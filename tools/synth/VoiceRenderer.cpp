/*
 * Synthesises one voice sample by sample and adds it to a buffer that may already hold others.
 * RenderVoice builds the oscillators once, then for each sample works out the pitch, sums the wave
 * copies, mixes in noise, and applies formants, filter, envelope and pan in that order.
 * Oscillators and filters carry state from sample to sample, so the samples must be made in
 * sequence. VoiceLength gives callers the same duration that the loop uses.
 */
#include "VoiceRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr size_t kControlEvery = 32;  // samples between filter updates

struct WaveCopy {
  Oscillator oscillator;
  float ratio;
  float gain;
};

// Makes one oscillator for each pair of unison copy and partial, so 3 copies of 2 partials cost 6
// per sample.
std::vector<WaveCopy> MakeOscillators(const VoiceParams& v) {
  std::vector<WaveCopy> out;
  uint32_t seed = v.seed * 2654435761u + 1;
  for (int u = 0; u < v.unison; ++u) {
    // Spreads the copies evenly around the true pitch: 3 copies with detune 20 lie at -10, 0 and
    // 10 cents. A single copy is handled apart to avoid dividing by zero.
    float cents = v.unison > 1 ? v.detune * (static_cast<float>(u) / (v.unison - 1) - 0.5f) : 0.0f;
    float detune = std::pow(2.0f, cents / 1200.0f);
    for (const Partial& p : v.partials) {
      seed = seed * 1664525u + 1013904223u;
      // Copies of a unison start at scattered phases; a single copy starts at 0 for a clean attack.
      float phase = v.unison > 1 ? static_cast<float>(seed >> 8) / 16777216.0f : 0.0f;
      out.push_back({Oscillator(v.wave, v.duty, phase, seed), detune * p.ratio, p.gain});
    }
  }
  return out;
}

}  // namespace

double VoiceLength(const VoiceParams& voice, double gate) { return gate + voice.envelope.release; }

void RenderVoice(const VoiceParams& v, const VoiceCall& call, AudioBuffer& out, bool wrap) {
  const float rate = static_cast<float>(out.sampleRate);
  const size_t frames = out.frames();
  // The wrap below takes a remainder by `frames`, which must not be zero.
  if (frames == 0) return;
  const size_t length = static_cast<size_t>(std::ceil(VoiceLength(v, call.gate) * rate));
  const long first = std::lround(call.start * rate);
  const float gate = static_cast<float>(call.gate);

  std::vector<WaveCopy> oscillators = MakeOscillators(v);
  Oscillator noise(Wave::Noise, 0.5f, 0, v.seed * 747796405u + 7);
  // Detuned copies drift against each other and add up roughly in power, so 4 copies are scaled by
  // 0.5, not 0.25.
  float unisonLevel = 1.0f / std::sqrt(static_cast<float>(v.unison));
  Biquad filter;
  std::vector<Biquad> formants(v.formants.size());
  const float pan = std::clamp(v.pan + call.pan, -1.0f, 1.0f);
  // Equal-power panning: centre gives both sides about 0.707, and -1 gives left 1 and right 0.
  // Mono takes the voice at full level instead.
  const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  const float left = out.channels == 2 ? std::cos(angle) : 1.0f;
  const float right = std::sin(angle);

  for (size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / rate;
    if (i % kControlEvery == 0) {
      filter.Set(v.filter, v.cutoff.At(t), v.q, rate);
      for (size_t k = 0; k < formants.size(); ++k)
        formants[k].Set(FilterKind::BandPass, v.formants[k].frequency.At(t), v.formants[k].q, rate);
    }
    float semitones = v.bend.At(t);
    if (v.vibratoRate > 0) {
      float grow = v.vibratoDelay > 0 ? std::min(1.0f, t / v.vibratoDelay) : 1.0f;
      semitones += v.vibratoDepth.At(t) * grow * std::sin(kTwoPi * v.vibratoRate * t);
    }
    const float base = call.frequency > 0 ? call.frequency : v.frequency.At(t);
    const float f0 = base * std::exp2(semitones / 12.0f);
    float s = 0;
    for (WaveCopy& o : oscillators) {
      float f = f0 * o.ratio;
      float x = o.oscillator.Next(f, rate);
      // A copy close to half the sample rate is muted to avoid aliasing, but its oscillator has
      // already advanced and so keeps its phase if the pitch falls again.
      if (f < 0.45f * rate) s += o.gain * x;
    }
    s *= unisonLevel;
    if (v.noise > 0) s = s * (1.0f - v.noise) + v.noise * noise.Next(0, rate);
    if (!formants.empty()) {
      float sum = 0;
      for (size_t k = 0; k < formants.size(); ++k) sum += v.formants[k].gain * formants[k].Process(s);
      s = sum;
    }
    s = filter.Process(s);
    float amp = v.envelope.At(t, gate) * v.gain * call.gain;
    // Swings between 1 and 1 - depth, starting at full level: depth 0.5 reaches 0.5 halfway
    // through a cycle.
    if (v.tremoloRate > 0) amp *= 1.0f - v.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * v.tremoloRate * t));
    s *= amp;

    long at = first + static_cast<long>(i);
    if (at < 0) continue;
    size_t frame = static_cast<size_t>(at);
    if (frame >= frames) {
      if (!wrap) break;
      // A remainder, not one subtraction, as a voice may lap a short loop more than once: sample
      // 2300 in 1000 frames lands on 300.
      frame %= frames;
    }
    out.at(frame, 0) += s * left;
    if (out.channels == 2) out.at(frame, 1) += s * right;
  }
}

}  // namespace synth
