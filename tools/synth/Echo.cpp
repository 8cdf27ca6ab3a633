/*
 * Mixes decaying repeats into a buffer in place. Apply never lengthens the buffer, so repeats past
 * its end are lost; Tail estimates the room they need.
 */
#include "Echo.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

void Echo::Apply(AudioBuffer& buffer) const {
  const size_t frames = buffer.frames();
  const size_t d = std::max<size_t>(1, static_cast<size_t>(delay * buffer.sampleRate));
  for (int c = 0; c < buffer.channels; ++c) {
    std::vector<float> line(d, 0.0f);  // the repeats, one delay long
    float low = 0;
    for (size_t i = 0; i < frames; ++i) {
      float& s = buffer.at(i, c);
      float repeat = line[i % d];
      low += (1.0f - damp) * (repeat - low);
      // Stored before the repeat is added to `s`; otherwise `mix` would also feed the loop.
      line[i % d] = s + feedback * low;
      s += mix * repeat;
    }
  }
}

double Echo::Tail() const {
  if (feedback <= 0.001f) return delay;
  // Counts repeats until feedback^n reaches 0.001: 0.3 gives 6, so a 0.18 s delay yields 0.18 * 7
  // = 1.26 s.
  double repeats = std::ceil(std::log(0.001) / std::log(std::min(feedback, 0.95f)));
  return std::min(4.0, delay * (repeats + 1));
}

}  // namespace synth
