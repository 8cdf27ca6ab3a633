#pragma once
// The note tracks of a sound source, resolved into voices to render.
//   "patterns":    {"A": "C4 1/4 E4 1/4 ...", ...}
//   "instruments": {"lead": {"like": "flute", "gain": 0.4}, ...}   (added to the presets)
//   "tracks": [{"instrument": "lead", "notes": "..." | "play": ["A", "A", "B"], "repeat": 2,
//               "volume": 0.8, "pan": -0.3, "transpose": -12, "gate": 0.9}, ...]
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VoiceParams.hpp"
#include "VoiceRenderer.hpp"

namespace synth {

struct Score {
  struct Hit {
    size_t instrument;  // into `instruments`
    VoiceCall call;
  };
  std::vector<VoiceParams> instruments;
  std::vector<Hit> hits;
  double endBeat = 0;     // after the last note or rest of the longest track
  double endSeconds = 0;  // after the last release
};

// `source` is the whole sound source object; only its tracks, patterns and instruments are read.
bool ReadScore(const nlohmann::json& source, const std::string& where, double secondsPerBeat, Score& out, std::string& error);

}  // namespace synth
