#pragma once
// Turns one sound description into samples. A description has effect layers ("voices", at
// times in seconds), note tracks (see Score.hpp), or both:
//   {"channels": 1|2, "duration": s, "loop": false, "tempo": 120, "beatsPerBar": 4, "bars": 8,
//    "voices": [...], "tracks": [...], "echo": {...}, "reverb": {...}, "lowpass": Hz, "peak": 0.89,
//    "loudness": -16}
// The peak is normalised to "peak"; with "loudness" (dB RMS) the level is set by that instead
// and "peak" is the limiter's ceiling.
// Length: "duration" when given; else for a loop "bars" (or the longest track rounded up to
// whole bars); else until the last sound has died away. A loop's tails wrap to its start.
#include <nlohmann/json.hpp>
#include <string>

#include "AudioBuffer.hpp"

namespace synth {

bool RenderSound(const nlohmann::json& source, const std::string& where, AudioBuffer& out, std::string& error);

}  // namespace synth
